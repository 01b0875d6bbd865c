#pragma once
#include <memory>

#include "engine/core/Injectable.h"
#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class IMemonCombatGameCoreService;
class IStatsService;
class IUIFactoryService;

// The mana flask shop. Its layout stands in until the arena screens are built; it keeps its calls
// for tests and closes with its button.
class BuyFlaskManaWindow final : public PlaceholderWindow, public Injectable {
public:
    static constexpr const char* TemplatePath = "BuyFlaskManaWindow";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IMemonCombatGameCoreService> memonCombatGameCore,
                   std::shared_ptr<IStatsService> statsService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Run(int priceRubies);
    // One flask for the price, which is not used at once; too few rubies open the not-enough window.
    void OnClickButtonBuy();

private:
    static const TemplateRegistration _template;
    int _priceRubies = 0;
    std::shared_ptr<IMemonCombatGameCoreService> _memonCombatGameCore;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
};

}  // namespace nk
