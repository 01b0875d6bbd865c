#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/economy/OfferType.h"
#include "game/economy/ShopData.h"

namespace nk {

class Button;
class ButtonShop;
class GameObject;
class IShopService;
class ITranslateService;
class Text;

// A one-time offer card of the shop: its name, its first three items, the old price crossed out
// and the buy button. A bought card removes itself.
class OfferShop final : public Component, public Injectable {
public:
    OfferType Type = OfferType::DayOffer;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IShopService> shopService,
                   std::shared_ptr<ITranslateService> translateService);
    void Start() override;
    void Run();
    void OnClickBuy();
    void Close();

    static OfferShop& Build(GameObject& parent, const std::string& name, OfferType type, Vector2 position);

    // "4.99" doubled and written plainly, without a currency sign.
    static std::string FormatOldPrice(double price);

    Button* BuyButton() const { return _offer.Get(); }
    Text* NameOfferText() const { return _nameOfferText.Get(); }
    Text* PriceText() const { return _priceText.Get(); }
    Text* OldPriceText() const { return _oldPriceText.Get(); }
    ButtonShop* Tile(int index) const;

private:
    void ShowPrices();

    Ref<Text> _nameOfferText;
    Ref<ButtonShop> _offer1;
    Ref<ButtonShop> _offer2;
    Ref<ButtonShop> _offer3;
    Ref<Button> _offer;
    Ref<Text> _oldPriceText;
    Ref<Text> _priceText;
    ShopPositionData _shopPositionData;
    bool _ran = false;
    std::shared_ptr<IShopService> _shopService;
    std::shared_ptr<ITranslateService> _translateService;
};

}  // namespace nk
