#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/match/boosters/TypeBoosterLevelBoss.h"

namespace nk {

struct ActiveStateBoosterBossData;
class ButtonActivateBooster;
class IBoostersService;

// The buttons of the level boosters the player's boss has chosen, one slot per kind: a later
// booster of a kind replaces the earlier one's button.
class PanelBoosterLevelBoss final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/PanelLevelBooster";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IBoostersService> boostersService);

    ButtonActivateBooster* CreateActivateButton(TypeBoosterLevelBoss typeBooster,
                                                std::function<void()> actionBooster,
                                                const ActiveStateBoosterBossData& activateStateData,
                                                int numberLevel);

    // The live button of a slot, or null.
    ButtonActivateBooster* CurrentButton(TypeBoosterLevelBoss type) const;
    std::map<TypeBoosterLevelBoss, Ref<ButtonActivateBooster>> CurrentButtons;

private:
    std::shared_ptr<IBoostersService> _boostersService;
    static const TemplateRegistration _template;
};

}  // namespace nk
