#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"

namespace nk {

class ButtonShop;
class IShopService;

// The main part of the shop: button i shows shop position i.
class MainShop final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IShopService> shopService);
    void Start() override;
    void Run();

    void AddButton(ButtonShop& button);
    const std::vector<Ref<ButtonShop>>& Buttons() const { return _buttonsShop; }

private:
    std::vector<Ref<ButtonShop>> _buttonsShop;
    std::shared_ptr<IShopService> _shopService;
    bool _ran = false;
};

}  // namespace nk
