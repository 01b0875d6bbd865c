#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/match/boosters/TypeBoosterLevelBoss.h"

namespace nk {

class BoosterLevelBoss;
class Boss;
class ButtonSwitchBoosterLevelBoss;
class IBoostersService;
class ITranslateService;
class WindowBase;

// The choice of one of three level boosters at the player's boss's new level. Time runs on while
// it is open. Played unattended (--answer), the first booster offered is taken.
class SwitchPanelBoosterLevelBoss final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/PanelSwitchBoosterLevelBoss";
    static constexpr int TitleTextId = 32;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITranslateService> translateService,
                   std::shared_ptr<IBoostersService> boostersService);

    void Run(Boss& mineBoss,
             const std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>>& boosters);
    void Close();
    bool IsOpen() const;

    WindowBase* GetWindowBase() const { return _windowBase.Get(); }
    // The choices in the order shown.
    std::vector<ButtonSwitchBoosterLevelBoss*> Buttons() const;

private:
    Ref<GameObject> _buttonsRoot;
    Ref<WindowBase> _windowSwitchBooster;
    Ref<WindowBase> _windowBase;
    std::shared_ptr<ITranslateService> _translateService;
    std::shared_ptr<IBoostersService> _boostersService;
    std::vector<Ref<ButtonSwitchBoosterLevelBoss>> _buttons;
    static const TemplateRegistration _template;
};

}  // namespace nk
