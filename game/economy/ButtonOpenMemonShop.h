#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"

namespace nk {

class Button;
class IMemonsFactoryService;
class IShopService;
class IUIFactoryService;

// The menu's memon shop button: opens the memon pack shop, and removes itself once every pack
// has been bought.
class ButtonOpenMemonShop final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IShopService> shopService,
                   std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Start() override;
    void CheckExistsNotBaughtMemonOffers();
    void OnClickButton();

private:
    Ref<Button> _button;
    std::shared_ptr<IShopService> _shopService;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
};

}  // namespace nk
