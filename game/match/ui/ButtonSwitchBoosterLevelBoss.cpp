/*
 * Fills one booster card and applies its booster to the boss when tapped. The panel passes
 * everything in through Run, which sets the texts and icon and subscribes the click; before that
 * the card is blank and inert. A tap is accepted while the panel is open, applies the booster,
 * records the choice in the night record and then closes the panel.
 */
#include "game/match/ui/ButtonSwitchBoosterLevelBoss.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/match/Boss.h"
#include "game/match/NightRecord.h"
#include "game/match/boosters/BoostersLevelBoss.h"
#include "game/match/boosters/IBoostersService.h"
#include "game/match/ui/SwitchPanelBoosterLevelBoss.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Vector2 kSize{820, 240};
}

const TemplateRegistration ButtonSwitchBoosterLevelBoss::_template{
    TemplatePath, [](GameObject& root) {
        root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, kSize);
        auto& self = root.AddComponent<ButtonSwitchBoosterLevelBoss>();
        root.AddComponent<Image>("ui_panel", UIBuilder::NeutralColor);
        self._button = &root.AddComponent<nk::Button>();
        auto& icon = UIBuilder::Icon(root, "IconBooster", "level_badge", {-310, 0}, {170, 170});
        // The icon lies on top of the button, so it is left out of hit testing and the tap reaches
        // the root.
        icon.SetRaycastTarget(false);
        self._iconBooster = &icon;
        auto& title = UIBuilder::Label(root, "TitleType", "", 50, {90, 75}, {600, 70});
        title.SetBold(true);
        self._titleType = &title;
        self._description = &UIBuilder::Label(root, "Description", "", 34, {90, -35}, {600, 150}, UIBuilder::BodyColor);
    }};

// The title id is FirstTitleTextId plus the numeric value of the type, so a type with value 1
// reads text 105. Reordering the enum or the texts breaks that match. Without a translate service
// both texts stay empty, but the card can still be tapped.
void ButtonSwitchBoosterLevelBoss::Run(SwitchPanelBoosterLevelBoss& switchPanel,
                                       std::shared_ptr<BoosterLevelBoss> busterLevel, Boss& boss,
                                       std::shared_ptr<ITranslateService> translateService,
                                       TypeBoosterLevelBoss typeBoosterLevelBoss,
                                       std::shared_ptr<IBoostersService> boostersService) {
    _switchPanel = switchPanel;
    _busterLevel = std::move(busterLevel);
    _boss = boss;
    _translateService = std::move(translateService);
    _type = typeBoosterLevelBoss;
    if (_translateService) {
        if (Text* description = _description.Get(); description && _busterLevel)
            if (auto text = _busterLevel->GetTranslateData()) description->SetText(_translateService->GetTranslate(*text));
        if (Text* title = _titleType.Get())
            title->SetText(_translateService->GetTranslate(FirstTitleTextId + static_cast<int>(_type)));
    }
    if (nk::Button* button = _button.Get()) AddSubscription(button->OnClick.Subscribe([this] { OnClickButton(); }));
    if (Image* icon = _iconBooster.Get(); icon && boostersService && _busterLevel) {
        const std::string sprite = boostersService->GetBossLevelIcon(_type, _busterLevel->NumberLevel);
        // An empty name keeps the level_badge sprite set by the template.
        if (!sprite.empty()) icon->SetSprite(sprite);
    }
}

void ButtonSwitchBoosterLevelBoss::OnClickButton() {
    // one choice per panel, however fast the taps come before it has faded out
    SwitchPanelBoosterLevelBoss* panel = _switchPanel.Get();
    // _chosen belongs to this card alone; a tap on a neighbouring card after the choice is left to
    // the panel's IsOpen check.
    if (_chosen || !panel || !panel->IsOpen()) return;
    // Set before the booster is applied, so a click that arrives during Apply or Close is already
    // refused.
    _chosen = true;
    Boss* boss = _boss.Get();
    if (boss && _busterLevel) _busterLevel->Apply(*boss);
    // Recorded for each accepted tap, including one where the boss is already gone.
    NightRecord::Event("level_booster_chosen", {{"booster", static_cast<int>(_type)}});
    // Resolved again instead of reusing the earlier pointer, because Apply runs other code that
    // may have removed the panel.
    if (SwitchPanelBoosterLevelBoss* still = _switchPanel.Get()) still->Close();
}

}  // namespace nk
