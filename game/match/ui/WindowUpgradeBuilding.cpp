#include "game/match/ui/WindowUpgradeBuilding.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/BuildingDataBase.h"
#include "game/data/BuildingUpgradeData.h"
#include "game/data/ITranslateService.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/IGameCoreService.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/match/ui/DisplayBuildingPrice.h"
#include "game/match/ui/ResourcesPlayerHUD_View.h"
#include "game/online/IAdsService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {

constexpr Vector2 kPanelPosition{0, -400};
constexpr Vector2 kPanelSize{1060, 1080};
constexpr Vector2 kUpgradeSize{495, 600};
constexpr Color kAdsColor = Color::Rgb(92, 74, 170);
constexpr Color kRequiredColor = Color::Rgb(150, 40, 52, 235);

ButtonUpgradeBuilding& BuildUpgradeButton(GameObject& panel, const char* name, Vector2 position,
                                          UpgradeBuildingType type) {
    auto& root = panel.AddChild(name);
    UIBuilder::Place(root, position, kUpgradeSize);
    auto& button = root.AddComponent<ButtonUpgradeBuilding>();
    button._typeUpgrade = type;
    const bool ads = type == UpgradeBuildingType::RewardAds;
    root.AddComponent<Image>("ui_button", ads ? kAdsColor : Color::Rgb(36, 120, 96));
    button._button = &root.AddComponent<nk::Button>();
    const float top = kUpgradeSize.y / 2;
    auto& caption = UIBuilder::TranslatedLabel(root, "TextUpgrade", ButtonUpgradeBuilding::UpgradeTextId, 44,
                                               {0, top - 50}, {460, 70}, Color::White());
    (void)caption;
    button._iconBuilding = &UIBuilder::Icon(root, "IconBuilding", "", {-120, top - 170}, {150, 150});
    UIBuilder::Icon(root, "IconArrow", "upgrade_arrow", {-30, top - 120}, {64, 64});
    auto& level = UIBuilder::Label(root, "TextLevel", "", 38, {100, top - 170}, {240, 70}, UIBuilder::TitleColor);
    level.SetBold(true);
    button._numberLvl = &level;
    auto& description = UIBuilder::Label(root, "TextDescription", "", 30, {0, -20}, {450, 190},
                                         UIBuilder::BodyColor, TextAnchor::MiddleCenter);
    description.SetOverflow(TextOverflow::Ellipsis);
    button._textDescription = &description;
    if (ads) {
        UIBuilder::Icon(root, "IconAds", "icon_skip_ads", {-150, -210}, {80, 80});
        UIBuilder::TranslatedLabel(root, "TextWatchAd", ButtonUpgradeBuilding::WatchAdTextId, 36, {50, -210},
                                   {330, 80}, Color::White());
    } else {
        button._displayPrice = &DisplayBuildingPrice::Build(root, "DisplayPrice", {0, -210}, {440, 80});
        auto& required = root.AddChild("RequiredBuildingPanel");
        UIBuilder::Place(required, {0, -170}, {kUpgradeSize.x - 10, 240});
        required.AddComponent<Image>("ui_panel", kRequiredColor).SetRaycastTarget(false);
        UIBuilder::Icon(required, "IconLock", "lock", {-170, 0}, {80, 80});
        auto& text = UIBuilder::Label(required, "RequiredBuildingText", "", 34, {50, 0}, {360, 220}, Color::White());
        text.SetBold(true);
        button.RequiredBuildingText = &text;
        button.RequiredBuildingPanel = &required;
        required.SetActive(false);
    }
    return button;
}

ButtonRemoveBuilding& BuildRemoveButton(GameObject& panel, Vector2 position) {
    auto& root = panel.AddChild("ButtonRemove");
    const Vector2 size{980, 150};
    UIBuilder::Place(root, position, size);
    auto& button = root.AddComponent<ButtonRemoveBuilding>();
    root.AddComponent<Image>("ui_button", UIBuilder::CloseColor);
    button._button = &root.AddComponent<nk::Button>();
    UIBuilder::TranslatedLabel(root, "TextRemove", ButtonRemoveBuilding::RemoveTextId, 46, {-330, 0}, {280, 100},
                               Color::White());
    auto& name = UIBuilder::Label(root, "TextName", "", 36, {20, 0}, {420, 100}, Color::White(),
                                  TextAnchor::MiddleLeft);
    button._textName = &name;
    UIBuilder::Icon(root, "IconCoin", "icon_coin", {330, 0}, {80, 80});
    auto& reward = UIBuilder::Label(root, "TextRewardRemove", "", 46, {420, 0}, {140, 100}, UIBuilder::TitleColor,
                                    TextAnchor::MiddleLeft);
    reward.SetBold(true);
    button._textRewardRemove = &reward;
    return button;
}

}  // namespace

const TemplateRegistration WindowUpgradeBuilding::_template{
    TemplatePath, [](GameObject& root) {
        UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<WindowUpgradeBuilding>();
        UIBuilder::AddBackdrop(root).SetColor(Color::Rgb(6, 4, 14, 90));
        auto& panel = UIBuilder::Panel(root, "Panel", kPanelPosition, kPanelSize);
        const float top = kPanelSize.y / 2;
        auto& hud = panel.AddChild("ResourcesPlayerHUD");
        UIBuilder::Place(hud, {-300, top - 70}, {380, 84});
        window._playerHUDView = &ResourcesPlayerHUD_View::Build(hud, {380, 84});
        window._iconTitle = &UIBuilder::Icon(panel, "IconTitle", "", {-30, top - 180}, {110, 110});
        auto& title = UIBuilder::Label(panel, "TextTitle", "", 48, {230, top - 180}, {420, 110}, UIBuilder::TitleColor,
                                       TextAnchor::MiddleLeft);
        title.SetBold(true);
        window._textTitle = &title;
        window._buttonUpgrade =
            &BuildUpgradeButton(panel, "ButtonUpgrade", {-252, top - 570}, UpgradeBuildingType::Simple);
        window._buttonUpgradeAds =
            &BuildUpgradeButton(panel, "ButtonUpgradeAds", {252, top - 570}, UpgradeBuildingType::RewardAds);
        window._buttonRemove = &BuildRemoveButton(panel, {0, -top + 110});
        window._buttonExit = &UIBuilder::CloseButton(panel, kPanelSize);
    }};

// ---- the window

void WindowUpgradeBuilding::InjectFrom(Container& container) {
    Construct(container.Resolve<IGameCoreService>());
    _translateService = container.Resolve<ITranslateService>();
}

void WindowUpgradeBuilding::Construct(std::shared_ptr<IGameCoreService> gameCoreService) {
    _gameCoreService = std::move(gameCoreService);
}

void WindowUpgradeBuilding::Open(BuildingBase& building) {
    if (nk::Button* exit = _buttonExit.Get()) AddSubscription(exit->OnClick.Subscribe([this] { Close(); }));
    _building = building;
    Survivalist* mine = _gameCoreService ? _gameCoreService->GetMineSurvivalist() : nullptr;
    // A building already gone, or no player to act for: nothing to offer but the way out.
    if (!_building || !mine || !building.GetDataBuilding()) {
        for (Component* part : {static_cast<Component*>(_buttonUpgrade.Get()),
                                static_cast<Component*>(_buttonUpgradeAds.Get()),
                                static_cast<Component*>(_buttonRemove.Get())})
            if (part) Destroy(&part->gameObject());
        return;
    }
    if (ResourcesPlayerHUD_View* hud = _playerHUDView.Get()) hud->Init(*mine);
    const auto current = building.GetDataBuilding()->GetLevelData(building.GetCurrentNumberLevel(), nullptr);
    const CommonBuildingUpgradeData common = current->GetCommonData();
    if (Image* icon = _iconTitle.Get()) icon->SetSprite(common.Image);
    if (Text* title = _textTitle.Get(); title && _translateService)
        title->SetText(_translateService->GetTranslate(common.TranslateObjectData.IdName) + "\n" +
                       _translateService->GetTranslateWithArguments(ButtonUpgradeBuilding::LevelTextId,
                                                                    std::vector<int>{building.GetCurrentNumberLevel()}));
    if (building.IsHasNextLevel()) {
        auto next = building.GetNextUpgradeData();
        for (ButtonUpgradeBuilding* button : {_buttonUpgrade.Get(), _buttonUpgradeAds.Get()})
            if (button) button->Init(next, building, *this, *mine);
    } else {
        for (ButtonUpgradeBuilding* button : {_buttonUpgrade.Get(), _buttonUpgradeAds.Get()})
            if (button) Destroy(&button->gameObject());
    }
    if (ButtonRemoveBuilding* remove = _buttonRemove.Get()) {
        // the refund shown is the one Remove pays
        if (building.IsCanRemoved)
            remove->Init(common, building, *this);
        else
            Destroy(&remove->gameObject());
    }
}

void WindowUpgradeBuilding::Close() {
    if (!gameObject().IsDestroyPending()) Destroy(&gameObject());
}

// ---- the upgrade buttons

void ButtonUpgradeBuilding::InjectFrom(Container& container) {
    Construct(container.Resolve<ITranslateService>(), container.TryResolve<IAdsService>());
}

void ButtonUpgradeBuilding::Construct(std::shared_ptr<ITranslateService> translateService,
                                      std::shared_ptr<IAdsService> adsService) {
    _translateService = std::move(translateService);
    _adsService = std::move(adsService);
}

void ButtonUpgradeBuilding::Init(std::shared_ptr<BuildingUpgradeData> upgradeData, BuildingBase& building,
                                 WindowUpgradeBuilding& window, Survivalist& survivalist) {
    _upgradeData = std::move(upgradeData);
    _building = building;
    _window = window;
    if (!_upgradeData) return;
    const CommonBuildingUpgradeData next = _upgradeData->GetCommonData();
    if (Text* text = _textDescription.Get(); text && _translateService)
        text->SetText(_translateService->GetTranslate(next.TranslateObjectData));
    if (_typeUpgrade == UpgradeBuildingType::Simple)
        if (DisplayBuildingPrice* price = _displayPrice.Get(); price && building.GetDataBuilding())
            // what Upgrade charges: the table price of the next level, energy included
            price->Run(building.GetDataBuilding()->GetPriceByLevel(building.GetCurrentNumberLevel() + 1), survivalist);
    if (Image* icon = _iconBuilding.Get()) icon->SetSprite(next.Image);
    if (Text* level = _numberLvl.Get(); level && _translateService)
        level->SetText(_translateService->GetTranslateWithArguments(LevelTextId, std::vector<int>{next.NumberLevel}));
    if (nk::Button* button = _button.Get()) AddSubscription(button->OnClick.Subscribe([this] { OnClick(); }));
    if (_typeUpgrade == UpgradeBuildingType::Simple && IsConditionMissing()) {
        const DataConditionBuilding& condition = *_upgradeData->ConditionBuilding;
        auto id = _idsTranslateCondition.find(condition.TypeBuilding);
        if (Text* text = RequiredBuildingText.Get(); text && _translateService)
            text->SetText(id == _idsTranslateCondition.end()
                              ? std::string()
                              : _translateService->GetTranslateWithArguments(
                                    id->second, std::vector<int>{condition.TargetLevel}));
        if (GameObject* panel = RequiredBuildingPanel.Get()) panel->SetActive(true);
    }
}

bool ButtonUpgradeBuilding::IsConditionMissing() const {
    if (!_upgradeData || !_upgradeData->ConditionBuilding) return false;
    BuildingBase* building = _building.Get();
    if (!building) return true;
    nk::Room* room = building->Room.Get();
    if (!room)
        if (FloorTileRoom* tile = building->GetFloorTile()) room = tile->GetRoom();
    const DataConditionBuilding& condition = *_upgradeData->ConditionBuilding;
    return !room || !room->CheckConditionTargetBuilding(condition.TypeBuilding, condition.TargetLevel);
}

void ButtonUpgradeBuilding::OnClick() {
    BuildingBase* building = _building.Get();
    WindowUpgradeBuilding* window = _window.Get();
    if (!building || !window || window->IsDone()) return;
    if (_typeUpgrade == UpgradeBuildingType::RewardAds) {
        // the ad ignores the condition and the currencies; its reward closes the window
        if (_adsService) _adsService->ShowRewardAdsUpgradeBuilding(*building, *window);
        return;
    }
    if (!building->AvailableUpgrade.Value() || IsConditionMissing()) return;
    window->MarkDone();
    building->Upgrade();
    window->Close();
}

// ---- the remove button

void ButtonRemoveBuilding::InjectFrom(Container& container) {
    Construct(container.Resolve<ITranslateService>());
}

void ButtonRemoveBuilding::Construct(std::shared_ptr<ITranslateService> translateService) {
    _translateService = std::move(translateService);
}

void ButtonRemoveBuilding::Init(const CommonBuildingUpgradeData& commonData, BuildingBase& building,
                                WindowUpgradeBuilding& window) {
    _building = building;
    _window = window;
    if (Text* reward = _textRewardRemove.Get()) reward->SetText("+" + std::to_string(commonData.RewardRemove));
    if (Text* name = _textName.Get(); name && _translateService)
        name->SetText(_translateService->GetTranslate(commonData.TranslateObjectData.IdName));
    if (nk::Button* button = _button.Get())
        AddSubscription(button->OnClick.Subscribe([this] {
            BuildingBase* target = _building.Get();
            WindowUpgradeBuilding* open = _window.Get();
            // a second tap in the frame of the removal refunds nothing more
            if (!target || !open || open->IsDone()) return;
            open->MarkDone();
            target->Remove();
            open->Close();
        }));
}

}  // namespace nk
