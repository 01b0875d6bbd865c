/*
 * Builds one tile of the night grid, fills it for a given night and, when an open tile is tapped,
 * selects that night and shows the matching window. The template creates the widgets once; Run can
 * fill the same tile repeatedly. Run uses the services without checking them, so Construct has to
 * come first. The lock state is worked out in Run and kept, and both the click handler and
 * IsLocked rely on that stored result.
 */
#include "game/menu/SelectLevelButton.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/match/IPreGameCoreService.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
// The same size as the grid cell in SelectLevelPanel.cpp; change the two together.
constexpr Vector2 kTileSize{280, 290};
// Each group of three nights gets its own shade, darker as the nights get harder.
constexpr Color kPanelShades[] = {Color::Rgb(70, 120, 180), Color::Rgb(86, 96, 190), Color::Rgb(120, 80, 180),
                                  Color::Rgb(150, 60, 140), Color::Rgb(160, 50, 70)};
}  // namespace

const TemplateRegistration SelectLevelButton::_template{
    TemplatePath, [](GameObject& root) {
        UIBuilder::Place(root, {0, 0}, kTileSize);
        auto& tile = root.AddComponent<SelectLevelButton>();
        // The first sprite and shade are only a start: Run replaces both to match the night.
        tile._panelImage = &root.AddComponent<Image>("substrateLevel_1", kPanelShades[0]);
        tile._button = &root.AddComponent<Button>();
        auto& night = UIBuilder::Label(root, "NumberLevelText", "", 46, {0, 108}, {270, 60}, UIBuilder::TitleColor);
        night.SetBold(true);
        tile._numberLevelText = &night;
        tile._memonImage = &UIBuilder::Icon(root, "MemonImage", "memon", {0, 6}, {150, 150});
        auto& players = UIBuilder::Label(root, "CountPlayer", "", 30, {0, -106}, {276, 50});
        tile._countPlayer = &players;
        auto& lock = root.AddChild("LockIcon");
        UIBuilder::Place(lock, {0, 0}, kTileSize);
        // The dark cover spans the whole tile, so it is kept out of raycasts and does not take the
        // taps meant for the button.
        lock.AddComponent<Image>("ui_panel", Color::Rgb(10, 8, 20, 150)).SetRaycastTarget(false);
        UIBuilder::Icon(lock, "Lock", "menu_lock", {0, 6}, {130, 130});
        tile._lockIcon = &lock;
    }};

void SelectLevelButton::InjectFrom(Container& container) {
    Construct(container.Resolve<IStatsService>(), container.Resolve<IPreGameCoreService>(),
              container.Resolve<IUIFactoryService>(), container.Resolve<ITranslateService>(),
              container.Resolve<IMemonsFactoryService>());
}

void SelectLevelButton::Construct(std::shared_ptr<IStatsService> statsService,
                                  std::shared_ptr<IPreGameCoreService> preGameCoreService,
                                  std::shared_ptr<IUIFactoryService> uiFactoryService,
                                  std::shared_ptr<ITranslateService> translateService,
                                  std::shared_ptr<IMemonsFactoryService> memonsFactoryService) {
    _statsService = std::move(statsService);
    _preGameCoreService = std::move(preGameCoreService);
    _uiFactoryService = std::move(uiFactoryService);
    _translateService = std::move(translateService);
    _memonsFactoryService = std::move(memonsFactoryService);
}

void SelectLevelButton::Run(int numberLevel) {
    // Nights count from 1. The check comes before anything is changed, so a refused call leaves
    // the tile as it was.
    if (numberLevel < 1) throw std::invalid_argument(Str("a night tile needs a night from 1, not ", numberLevel));
    _numberLevel = numberLevel;
    // one name per night, so a script can tap the night it means
    gameObject().SetName(Str(TemplatePath, "_", numberLevel));
    // A snapshot: if the player's level rises later, the tile keeps its old lock until Run is
    // called again.
    _currentLevelUser = _statsService->CurrentLevelUser();
    if (Text* label = _numberLevelText.Get())
        label->SetText(_translateService->GetTranslateWithArguments(NightTextId, std::vector<int>{numberLevel}));
    // The shown crowd shrinks by 15403 a night: night 1 gives 345678 - 15403 = 330275, night 2
    // gives 314872. It is passed on as a string because the colour tag is part of the argument.
    if (Text* label = _countPlayer.Get()) {
        // the engine's labels read the long colour tag
        const std::string count = "<color=#20FF00>" + std::to_string(CountPlayers(numberLevel)) + "</color>";
        label->SetText(_translateService->GetTranslateWithArguments(PlayersTextId, std::vector<std::string>{count}));
    }
    if (Image* memon = _memonImage.Get()) memon->SetSprite(_memonsFactoryService->GetMemonImageByNumber(numberLevel, 1));
    if (Image* panel = _panelImage.Get()) {
        // Nights 1 to 3 give group 0, 4 to 6 give 1, and 13 to 15 give 4. From night 16 on the
        // group is past the five shades, so the last one is used.
        const int group = (numberLevel - 1) / 3;
        panel->SetSprite(PanelSprite(numberLevel));
        panel->SetColor(kPanelShades[group < 5 ? group : 4]);
    }
    // Run again (a refill) starts from a tile with no click action.
    if (Button* button = _button.Get()) button->OnClick.Clear();
    // The player's current night is open too: at level 5, night 5 can be tapped and night 6 is
    // locked.
    _unlocked = _currentLevelUser >= numberLevel;
    // Set in both directions, since a refilled tile may go from locked to open or back.
    if (GameObject* lock = _lockIcon.Get()) lock->SetActive(!_unlocked);
    if (!_unlocked) return;
    if (Button* button = _button.Get())
        button->OnClick.Add(Owner(*this), [this] { OnClickUnlockButton(); });
}

bool SelectLevelButton::IsLocked() const {
    return !_unlocked;
}

// The night is selected before the matching window is shown, so the choice is already made when
// the window appears. The check also covers direct calls that do not come from the button.
void SelectLevelButton::OnClickUnlockButton() {
    if (!_unlocked) return;
    _preGameCoreService->SelectNextLevelGame(_numberLevel);
    _uiFactoryService->ShowMatchingWindow();
}

// The click handler captures a raw this, so it is removed before the tile goes away.
void SelectLevelButton::OnDestroy() {
    if (Button* button = _button.Get()) button->OnClick.Clear();
}

}  // namespace nk
