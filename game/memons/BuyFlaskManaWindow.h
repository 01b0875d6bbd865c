#pragma once
#include <memory>

#include "engine/core/Injectable.h"
#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class IMemonCombatGameCoreService;
class IStatsService;
class IUIFactoryService;
class Text;

// The mana flask shop: the flask, its price in rubies and a buy button. It keeps its calls for
// tests and closes with its button.
class BuyFlaskManaWindow final : public PlaceholderWindow, public Injectable {
public:
    static constexpr const char* TemplatePath = "BuyFlaskManaWindow";
    static constexpr int TitleTextId = 198;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IMemonCombatGameCoreService> memonCombatGameCore,
                   std::shared_ptr<IStatsService> statsService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Run(int priceRubies);
    // One flask for the price, which is not used at once; too few rubies open the not-enough window.
    void OnClickButtonBuy();

    Ref<nk::Text> _titleText;
    Ref<nk::Text> _priceRubiesText;

private:
    static const TemplateRegistration _template;
    int _priceRubies = 0;
    std::shared_ptr<IMemonCombatGameCoreService> _memonCombatGameCore;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
};

}  // namespace nk
