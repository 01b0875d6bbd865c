/*
 * Lays out one entry of the building window and turns a click on it into a purchase on a floor
 * tile. Run must follow the injection: it takes price and limit from the building's first level,
 * fills the labels and hooks up the click. The click passes the tutorial check and then
 * BasicButtonOnClick, which tests window, currency, limit and tile before the factory builds.
 * Price, limit and count are copies taken during Run, while the player's coins and energy are read
 * afresh on each click.
 */
#include "game/match/ui/ButtonCreateBuilding.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/BuildingDataBase.h"
#include "game/data/EnumNames.h"
#include "game/data/ITranslateService.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/IGameCoreService.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/tutorial/TutorialElement.h"
#include "game/match/tutorial/TutorialSteps.h"
#include "game/match/ui/DisplayBuildingPrice.h"
#include "game/match/ui/WindowCreateBuilding.h"
#include "game/ui/UIBuilder.h"

namespace nk {

struct ButtonCreateBuildingLayout {
    static void Build(GameObject& root) {
        const float w = ButtonCreateBuilding::Width, h = ButtonCreateBuilding::Height;
        UIBuilder::Place(root, {0, 0}, {w, h});
        auto& button = root.AddComponent<ButtonCreateBuilding>();
        root.AddComponent<Image>("ui_button", Color::Rgb(60, 52, 96));
        button.Button = &root.AddComponent<nk::Button>();
        auto& frame = root.AddChild("IconFrame");
        UIBuilder::Place(frame, {-w / 2 + 100, 0}, {170, 170});
        frame.AddComponent<Image>("ui_icon_frame", Color::Rgb(30, 25, 50)).SetRaycastTarget(false);
        button._iconBuilding = &UIBuilder::Icon(frame, "IconBuilding", "", {0, 0}, {130, 130});
        // Left edge of the texts, 200 in from the button's edge: the icon frame is centred at 100
        // and 170 wide, so it ends at 185 and leaves a gap of 15. Labels are placed by their
        // centre, which is why half their width is added: 275 for the name's 550, 260 for the
        // description's 520.
        const float textX = -w / 2 + 200;
        auto& name = UIBuilder::Label(root, "TextNameBuilding", "", 36, {textX + 275, 58}, {550, 60},
                                      UIBuilder::TitleColor, TextAnchor::MiddleLeft);
        name.SetBold(true);
        button.TextNameBuilding = &name;
        auto& description = UIBuilder::Label(root, "TextDescription", "", 28, {textX + 260, -36}, {520, 120},
                                             UIBuilder::BodyColor, TextAnchor::UpperLeft);
        description.SetOverflow(TextOverflow::Ellipsis);
        button.TextDescription = &description;
        auto& counter = UIBuilder::Label(root, "CounterBuilding", "", 38, {w / 2 - 140, 58}, {220, 60},
                                         UIBuilder::BodyColor, TextAnchor::MiddleCenter);
        counter.SetBold(true);
        button._counterBuilding = &counter;
        button.DisplayPrice = &DisplayBuildingPrice::Build(root, "DisplayPrice", {w / 2 - 140, -36}, {250, 64});
        TutorialSteps::AddToCreateButton(button);
    }
};

const TemplateRegistration ButtonCreateBuilding::_template{TemplatePath, &ButtonCreateBuildingLayout::Build};

// Only the factory may be missing; the button then still shows its data, but a click buys nothing.
void ButtonCreateBuilding::InjectFrom(Container& container) {
    Construct(container.Resolve<IGameCoreService>(), container.TryResolve<IGameFactoryService>(),
              container.Resolve<ITranslateService>());
}

void ButtonCreateBuilding::Construct(std::shared_ptr<IGameCoreService> gameCoreService,
                                     std::shared_ptr<IGameFactoryService> gameFactoryService,
                                     std::shared_ptr<ITranslateService> translateService) {
    _gameCoreService = std::move(gameCoreService);
    _gameFactoryService = std::move(gameFactoryService);
    _translateService = std::move(translateService);
}

void ButtonCreateBuilding::Run(WindowCreateBuilding& windowCreateBuilding, FloorTileRoom& floorTileRoom,
                               std::shared_ptr<BuildingDataBase> buildingData, Survivalist& survivalist) {
    _buildingData = std::move(buildingData);
    // Without data nothing is filled in, no click is hooked up and EndCreated is not called.
    if (!_buildingData) return;
    // a name per kind, so that a script finds each button
    gameObject().SetName(std::string("ButtonCreateBuilding_") + EnumNames::Name(_buildingData->GetTypeBuilding()));
    const auto common = _buildingData->GetLevelData(1, &survivalist)->GetCommonData();
    _priceCoins = common.PriceCoins;
    _priceEnergy = common.PriceEnergy;
    _maxCountBuilding = common.MaxCount;
    // The tile and the limit must be set before UpdateCounterBuilding, which reads both.
    _floorTileRoom = floorTileRoom;
    UpdateCounterBuilding(*_buildingData, survivalist);
    // The price display follows the player's own survivalist, the one CurrencyIsEnough tests; the
    // survivalist passed in is only the fallback.
    Survivalist* mine = _gameCoreService ? _gameCoreService->GetMineSurvivalist() : nullptr;
    if (DisplayBuildingPrice* price = DisplayPrice.Get()) price->Run(common.GetPrice(), mine ? *mine : survivalist);
    if (_translateService) {
        if (Text* text = TextDescription.Get()) text->SetText(_translateService->GetTranslate(common.TranslateObjectData));
        if (Text* text = TextNameBuilding.Get())
            text->SetText(_translateService->GetTranslate(common.TranslateObjectData.IdName));
    }
    _windowCreateBuilding = windowCreateBuilding;
    if (Image* icon = _iconBuilding.Get()) icon->SetSprite(common.Image);
    if (nk::Button* button = Button.Get()) {
        // The handler keeps its own share of the data, so the reference it passes on stays valid
        // even if _buildingData is replaced.
        std::shared_ptr<BuildingDataBase> data = _buildingData;
        AddSubscription(button->OnClick.Subscribe([this, data] {
            // During the tutorial only the current step's button buys.
            if (auto* element = gameObject().GetComponent<TutorialElement>(); element && !element->OnMouseDownCheck())
                return;
            BasicButtonOnClick(*data);
        }));
    }
    // Called last, when the labels, the price and the click handler are in place.
    if (EndCreated) EndCreated();
}

// Counts in the survivalist's own room, or in the tile's room if there is none yet; with neither
// the count is 0.
void ButtonCreateBuilding::UpdateCounterBuilding(const BuildingDataBase& buildingData, Survivalist& survivalist) {
    nk::Room* room = survivalist.Room.Get();
    if (!room)
        if (FloorTileRoom* tile = _floorTileRoom.Get()) room = tile->GetRoom();
    _currentCountBuilding = room ? room->GetCountBuilding(buildingData.GetTypeBuilding()) : 0;
    Text* counter = _counterBuilding.Get();
    if (!counter) return;
    // A maximum of -1 means no limit, so the counter label is removed altogether and its Ref
    // cleared.
    if (_maxCountBuilding == -1) {
        Destroy(&counter->gameObject());
        _counterBuilding.Reset();
        return;
    }
    counter->SetText(std::to_string(_currentCountBuilding) + "/" + std::to_string(_maxCountBuilding));
}

// Both currencies must cover their price, and an exact match is enough. Without a survivalist of
// the player's own the answer is false, so nothing can be bought.
bool ButtonCreateBuilding::CurrencyIsEnough() const {
    Survivalist* mine = _gameCoreService ? _gameCoreService->GetMineSurvivalist() : nullptr;
    return mine && mine->CountCoins.Value() >= static_cast<float>(_priceCoins) &&
           mine->CountEnergy.Value() >= static_cast<float>(_priceEnergy);
}

bool ButtonCreateBuilding::LimitedExceededBuilding() const {
    // The -1 test has to stay, since any count would be at or above -1 and block an unlimited
    // building. With a limit of 3, a count of 2 still allows a purchase and 3 does not.
    return _maxCountBuilding != -1 && _currentCountBuilding >= _maxCountBuilding;
}

void ButtonCreateBuilding::BasicButtonOnClick(const BuildingDataBase& buildingData) {
    WindowCreateBuilding* window = _windowCreateBuilding.Get();
    // A second tap in the frame of a purchase: the window is going and buys nothing more.
    if (!window || window->IsDone()) return;
    if (!CurrencyIsEnough()) return;
    if (LimitedExceededBuilding()) return;
    FloorTileRoom* tile = _floorTileRoom.Get();
    if (!tile || !tile->IsAvailableBuild || !_gameFactoryService) return;
    // Marked only after every check has passed, so a refused click leaves the window usable, and
    // before the building is created, so that another click arriving meanwhile stops at IsDone.
    window->MarkDone();
    _gameFactoryService->CreateMineBuilding(buildingData.GetTypeBuilding(), *tile);
    window->Close();
}

// Gives None until Run has received building data.
TypeBuilding ButtonCreateBuilding::GetTypeBuilding() const {
    return _buildingData ? _buildingData->GetTypeBuilding() : TypeBuilding::None;
}

}  // namespace nk
