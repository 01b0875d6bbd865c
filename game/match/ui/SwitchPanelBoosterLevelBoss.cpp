/*
 * Offers a choice of boss boosters as a column of buttons. The template prepares the window and an
 * empty root for the buttons; Run fills it with one instantiated button per booster, hands each
 * its booster, the boss and the services, and records the offer if night recording is on. It then
 * asks for the unattended answer, which presses the top button. The buttons get a reference to
 * this panel, and Close can be called more than once.
 */
#include "game/match/ui/SwitchPanelBoosterLevelBoss.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ITranslateService.h"
#include "game/match/Boss.h"
#include "game/match/NightRecord.h"
#include "game/match/NightAnswers.h"
#include "game/match/boosters/BoostersLevelBoss.h"
#include "game/match/boosters/IBoostersService.h"
#include "game/match/ui/ButtonSwitchBoosterLevelBoss.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr Vector2 kPanelSize{900, 1020};
constexpr float kRowStep = 270;
}  // namespace

const TemplateRegistration SwitchPanelBoosterLevelBoss::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& self = root.AddComponent<SwitchPanelBoosterLevelBoss>();
        // Both fields point at the same window: IsOpen reads the first and Close uses the second,
        // so they must be set together.
        self._windowBase = &windowBase;
        self._windowSwitchBooster = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, -110}, kPanelSize);  // clear of the boss portraits
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 62, {0, 430}, {760, 100});
        auto& buttons = panel.AddChild("Buttons");
        buttons.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, -50}, {kPanelSize.x, kPanelSize.y - 200});
        self._buttonsRoot = &buttons;
    }};

void SwitchPanelBoosterLevelBoss::InjectFrom(Container& container) {
    // TryResolve lets the panel be built where these services are not registered; Run only passes
    // them on to the buttons.
    Construct(container.TryResolve<ITranslateService>(), container.TryResolve<IBoostersService>());
}

void SwitchPanelBoosterLevelBoss::Construct(std::shared_ptr<ITranslateService> translateService,
                                            std::shared_ptr<IBoostersService> boostersService) {
    _translateService = std::move(translateService);
    _boostersService = std::move(boostersService);
}

void SwitchPanelBoosterLevelBoss::Run(
    Boss& mineBoss, const std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>>& boosters) {
    // Falls back to the panel's own object when the button root is gone, so the buttons still have
    // a parent.
    GameObject* parent = _buttonsRoot.Get();
    if (!parent) parent = &gameObject();
    // Centres the rows around 0. Three boosters give top = 270 * 2 / 2 = 270 and rows at 270, 0
    // and -270; a single booster sits at 0.
    const float top = kRowStep * static_cast<float>(boosters.size() - 1) / 2;
    int row = 0;
    // The map iterates in ascending order of type, which fixes the rows from top to bottom and
    // makes the lowest type the first button.
    for (const auto& [type, booster] : boosters) {
        GameObject* object = Resources::Instantiate(ButtonSwitchBoosterLevelBoss::TemplatePath, &parent->transform());
        if (auto* rect = object->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({0, top - kRowStep * static_cast<float>(row++)});
        auto* button = object->GetComponent<ButtonSwitchBoosterLevelBoss>();
        button->Run(*this, booster, mineBoss, _translateService, type, _boostersService);
        _buttons.emplace_back(button);
    }
    if (NightRecord::Enabled()) {
        // Indexed by the numeric value of the booster type, so the order here must match the enum;
        // a value outside 0 to 2 is recorded as "?".
        static constexpr const char* kKinds[] = {"defense", "attack", "speed"};
        NightRecord::Fields offered = NightRecord::Fields::array();
        int level = 0;
        for (const auto& [type, booster] : boosters) {
            const int kind = static_cast<int>(type);
            offered.push_back(kind >= 0 && kind < 3 ? kKinds[kind] : "?");
            // The event carries a single level, taken from the last booster that is not null, or 0
            // if there is none.
            if (booster) level = booster->NumberLevel;
        }
        NightRecord::Event("level_boosters_offered", {{"level", level}, {"boosters", std::move(offered)}});
    }
    // The answer itself is ignored: accepted or declined, the first live button is pressed.
    // Buttons() is read when the answer comes, not now, and with none left the window closes
    // instead of staying open.
    NightAnswers::Ask(*this, [this](NightAnswer) {
        const auto buttons = Buttons();
        if (buttons.empty())
            Close();
        else
            buttons.front()->OnClickButton();
    });
}

// Leaves out buttons that have been destroyed, so the list can be shorter than the number created,
// but it keeps their order from top to bottom.
std::vector<ButtonSwitchBoosterLevelBoss*> SwitchPanelBoosterLevelBoss::Buttons() const {
    std::vector<ButtonSwitchBoosterLevelBoss*> out;
    for (const auto& ref : _buttons)
        if (ButtonSwitchBoosterLevelBoss* button = ref.Get()) out.push_back(button);
    return out;
}

bool SwitchPanelBoosterLevelBoss::IsOpen() const {
    const WindowBase* window = _windowBase.Get();
    return window && !window->IsClosing();
}

void SwitchPanelBoosterLevelBoss::Close() {
    // A window that is gone or already closing is left alone, so repeated calls have no further
    // effect.
    if (WindowBase* window = _windowSwitchBooster.Get(); window && !window->IsClosing()) window->Close();
}

}  // namespace nk
