#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class GameObject;
class ITranslateService;
class MainShop;
class OfferShop;
class ShopPurchaseStatus;
class Text;
class WindowBase;

// The shop: the one-time offer cards on top, the shop positions below; with offers only, just
// the cards.
class ShopWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "ShopWindow";
    static constexpr int TextShop = 17;     // "Shop"
    static constexpr int TextOffers = 264;  // "Offers"

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITranslateService> translateService);
    void Run(bool isOnlyOffers);
    // Keeps the remaining offer cards centred once one has gone.
    void LateUpdate() override;

    MainShop* GetMainShop() const { return _mainShopPart.Get(); }
    OfferShop* DayOffer() const { return _dayOffer.Get(); }
    OfferShop* NoAdsOffer() const { return _noAdsOffer.Get(); }
    ShopPurchaseStatus* Status() const { return _status.Get(); }
    Text* Title() const { return _title.Get(); }

private:
    Ref<GameObject> _mainShop;
    Ref<GameObject> _offers;
    Ref<MainShop> _mainShopPart;
    Ref<OfferShop> _dayOffer;
    Ref<OfferShop> _noAdsOffer;
    Ref<ShopPurchaseStatus> _status;
    Ref<Text> _title;
    Ref<GameObject> _panel;
    Ref<GameObject> _iconShop;
    Ref<GameObject> _closeButton;
    int _cardsPlaced = 2;
    Ref<WindowBase> _windowBase;
    std::shared_ptr<ITranslateService> _translateService;
    static const TemplateRegistration _template;
};

}  // namespace nk
