/*
 * Declares a shop tile that is created through Build and then given its content by
 * RunSimplePurchase or RunOffer. The content call decides which child panels are visible and, for
 * a purchase, stores what OnClickButton will act on later. Child widgets are held by Ref, so an
 * accessor gives null for a part that this kind of tile was built without.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/economy/ShopData.h"

namespace nk {

class Button;
class ButtonCheckInitializedPurchase;
class GameObject;
class IAdsService;
class IShopService;
class ITranslateService;
class IUIFactoryService;
class Image;
class Text;

// A tile of the shop: a shop position to buy (for money or for an ad), or a display-only item
// of an offer card.
class ButtonShop final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IShopService> shopService, std::shared_ptr<IAdsService> adsService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<ITranslateService> translateService);

    // Call it after injection: without a shop service the price is not requested, and a later
    // injection does not request it either.
    void RunSimplePurchase(const ShopPositionData& position);
    void RunOffer(const ShopItemData& item);
    void OnClickButton();

    // Builds a tile under parent: big for the shop's grid, small for an offer card.
    static ButtonShop& Build(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                             bool offerTile);

    Button* GetButton() const { return _button.Get(); }
    Text* CountOneCurrency() const { return _countOneCurrency.Get(); }
    Text* CountRubiesText() const { return _countRubiesText.Get(); }
    Text* CountSkipAds() const { return _countSkipAds.Get(); }
    Text* PriceText() const { return _priceText.Get(); }
    Image* IconItem() const { return _iconItem.Get(); }
    GameObject* PanelTwoCurrency() const { return _panelTwoCurrency.Get(); }
    GameObject* BuyAdsPanel() const { return _buyAdsPanel.Get(); }
    GameObject* BuyRealPanel() const { return _buyRealPanel.Get(); }
    GameObject* GreenButton() const { return _greenButton.Get(); }
    // Holds a default position until RunSimplePurchase has run; RunOffer does not set it.
    const ShopPositionData& Position() const { return _shopPositionData; }

private:
    Ref<Button> _button;
    Ref<Image> _iconItem;
    Ref<Text> _countOneCurrency;
    Ref<GameObject> _panelTwoCurrency;
    Ref<Text> _countRubiesText;
    Ref<Text> _countSkipAds;
    // This and the next four references stay empty on an offer tile, because Build returns before
    // creating them.
    Ref<GameObject> _greenButton;
    Ref<GameObject> _buyAdsPanel;
    Ref<GameObject> _buyRealPanel;
    Ref<Text> _priceText;
    Ref<ButtonCheckInitializedPurchase> _guard;
    // Taken from the position on each RunSimplePurchase; it chooses between the ad window and a
    // purchase on click.
    bool _isAdsClaim = false;
    // Set once the click handler is attached, so that it is attached a single time.
    bool _bound = false;
    // A copy, so the caller's data may go away before the click or the store's answer needs it.
    ShopPositionData _shopPositionData;
    std::shared_ptr<IShopService> _shopService;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<ITranslateService> _translateService;
};

}  // namespace nk
