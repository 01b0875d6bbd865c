/*
 * Declares a card that pairs one booster with the boss it would act on and the panel that offers
 * it. Run supplies all of these, and the accessors expose the resulting state and widgets without
 * handing over ownership.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/match/boosters/TypeBoosterLevelBoss.h"

namespace nk {

class BoosterLevelBoss;
class Boss;
class Button;
class IBoostersService;
class ITranslateService;
class Image;
class SwitchPanelBoosterLevelBoss;
class Text;

// One level booster offered in the choice panel: its kind, what it does, and a tap that takes it.
class ButtonSwitchBoosterLevelBoss final : public Component {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/ButtonSwitchBoosterLevelBoss";
    // Titles: 104 defense, 105 attack, 106 speed.
    static constexpr int FirstTitleTextId = 104;

    // Call once per card, since each call adds a click subscription. The panel and the boss are
    // held through Ref, while the booster and the translate service are shared.
    void Run(SwitchPanelBoosterLevelBoss& switchPanel, std::shared_ptr<BoosterLevelBoss> busterLevel, Boss& boss,
             std::shared_ptr<ITranslateService> translateService, TypeBoosterLevelBoss typeBoosterLevelBoss,
             std::shared_ptr<IBoostersService> boostersService);
    void OnClickButton();

    TypeBoosterLevelBoss Type() const { return _type; }
    // Null until Run has stored a booster; the card keeps its share, so callers must not delete
    // it.
    BoosterLevelBoss* Booster() const { return _busterLevel.get(); }
    Button* GetButton() const { return _button.Get(); }
    Text* TitleType() const { return _titleType.Get(); }
    Text* Description() const { return _description.Get(); }
    Image* IconBooster() const { return _iconBooster.Get(); }

private:
    Ref<Text> _description;
    Ref<Text> _titleType;
    Ref<Button> _button;
    Ref<Image> _iconBooster;
    Ref<SwitchPanelBoosterLevelBoss> _switchPanel;
    std::shared_ptr<BoosterLevelBoss> _busterLevel;
    Ref<Boss> _boss;
    std::shared_ptr<ITranslateService> _translateService;
    // Reads as Defense until Run sets the real type.
    TypeBoosterLevelBoss _type = TypeBoosterLevelBoss::Defense;
    // Goes from false to true once and is not reset, so a card serves a single choice.
    bool _chosen = false;
    static const TemplateRegistration _template;
};

}  // namespace nk
