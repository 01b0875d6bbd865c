/*
 * Builds and drives one shop tile. Build creates the widgets, injection supplies the services, and
 * then RunSimplePurchase or RunOffer fills the tile with data. A purchasable tile remembers its
 * position, so that a later click either opens the ad window or asks the shop service to buy. Its
 * guard component keeps the button disabled until the store is ready, and the price text waits for
 * the same moment. An offer tile has no green button, price or guard, which is why the filling
 * code tests each widget before touching it.
 */
#include "game/economy/ButtonShop.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/economy/ButtonCheckInitializedPurchase.h"
#include "game/economy/IShopService.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr int kTextNoAds = 255;  // "No ads"
constexpr int kTextFree = 31;    // "Free"
constexpr Color kTileColor = Color::Rgb(62, 52, 96);
constexpr Color kOfferTileColor = Color::Rgb(54, 46, 84);
}  // namespace

ButtonShop& ButtonShop::Build(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                              bool offerTile) {
    auto& object = parent.AddChild(name);
    UIBuilder::Place(object, position, size);
    object.AddComponent<Image>("ui_button", offerTile ? kOfferTileColor : kTileColor);
    auto& button = object.AddComponent<Button>();
    auto& tile = object.AddComponent<ButtonShop>();
    tile._button = &button;
    if (offerTile) {
        // Positions count from the tile's centre, so this is its left edge: a tile 400 wide gives
        // -200, and the icon is placed at -140.
        const float left = -size.x / 2;
        tile._iconItem = &UIBuilder::Icon(object, "IconItem", "", {left + 60, 0}, {84, 84});
        tile._countOneCurrency =
            &UIBuilder::Label(object, "CountOneCurrency", "", 36, {left + 265, 0}, {size.x - 115, 80},
                              UIBuilder::BodyColor, TextAnchor::MiddleLeft);
        tile._countOneCurrency->SetBold(true);
    } else {
        tile._iconItem = &UIBuilder::Icon(object, "IconItem", "", {0, 90}, {160, 160});
        tile._countOneCurrency = &UIBuilder::Label(object, "CountOneCurrency", "", 64, {0, -40},
                                                   {size.x - 20, 90}, UIBuilder::TitleColor);
        tile._countOneCurrency->SetBold(true);
    }
    // Both kinds of tile get this panel, although RunOffer hides it; it pairs the ruby count with
    // the skip-ads count for positions that grant both.
    auto& two = object.AddChild("PanelTwoCurrency");
    UIBuilder::Place(two, {0, -40}, {size.x - 20, 120});
    UIBuilder::Icon(two, "IconRubies", "icon_ruby", {-90, 24}, {56, 56});
    tile._countRubiesText = &UIBuilder::Label(two, "CountRubiesText", "", 54, {30, 24}, {190, 66},
                                              UIBuilder::TitleColor, TextAnchor::MiddleLeft);
    tile._countRubiesText->SetBold(true);
    UIBuilder::Icon(two, "IconSkipAds", "icon_skip_ads", {-90, -34}, {44, 44});
    tile._countSkipAds = &UIBuilder::Label(two, "CountSkipAds", "", 40, {30, -34}, {190, 54},
                                           UIBuilder::BodyColor, TextAnchor::MiddleLeft);
    tile._panelTwoCurrency = &two;

    // an offer card's tiles only show an item: the card has the buy button
    if (offerTile) return tile;
    auto& green = object.AddChild("GreenButton");
    // Measured up from the bottom edge, so the strip stays there whatever the tile's height: for a
    // height of 400, y is -200 + 56 = -144.
    UIBuilder::Place(green, {0, -size.y / 2 + 56}, {size.x - 40, 84});
    // The strip must not catch the tap, because the Button sits on the tile object itself.
    green.AddComponent<Image>("ui_button", UIBuilder::ConfirmColor).SetRaycastTarget(false);
    tile._greenButton = &green;
    // The price panel and the ad panel share the same place; RunSimplePurchase shows one and hides
    // the other.
    auto& real = green.AddChild("BuyRealPanel");
    UIBuilder::Place(real, {0, 0}, {size.x - 40, 84});
    tile._priceText = &UIBuilder::Label(real, "PriceText", "", 44, {0, 0}, {size.x - 60, 76});
    tile._priceText->SetBold(true);
    tile._buyRealPanel = &real;
    auto& ads = green.AddChild("BuyAdsPanel");
    UIBuilder::Place(ads, {0, 0}, {size.x - 40, 84});
    UIBuilder::Icon(ads, "IconAds", "icon_ads", {-size.x / 2 + 50, 0}, {48, 48});
    UIBuilder::TranslatedLabel(ads, "TextFree", kTextFree, 32, {24, 0}, {size.x - 96, 70},
                               UIBuilder::BodyColor);
    tile._buyAdsPanel = &ads;
    // The guard sits on the same object as the button and is given it directly, so its Start has
    // no need to search.
    tile._guard = &object.AddComponent<ButtonCheckInitializedPurchase>();
    tile._guard->SetButton(&button);
    return tile;
}

// Each service is optional here, so the methods below test a service for null before using it.
void ButtonShop::InjectFrom(Container& container) {
    Construct(container.TryResolve<IShopService>(), container.TryResolve<IAdsService>(),
              container.TryResolve<IUIFactoryService>(), container.TryResolve<ITranslateService>());
}

void ButtonShop::Construct(std::shared_ptr<IShopService> shopService, std::shared_ptr<IAdsService> adsService,
                           std::shared_ptr<IUIFactoryService> uiFactoryService,
                           std::shared_ptr<ITranslateService> translateService) {
    _shopService = std::move(shopService);
    _adsService = std::move(adsService);
    _uiFactoryService = std::move(uiFactoryService);
    _translateService = std::move(translateService);
}

// Reads the position's items by order: the first supplies the ruby count and the icon, the second
// the skip-ads count. Items with counts 500 and 10 show "500" and "10"; a single item of 500 shows
// "500" and "0"; an empty list shows "0" twice and leaves the icon as it was.
void ButtonShop::RunSimplePurchase(const ShopPositionData& position) {
    if (GameObject* green = _greenButton.Get()) green->SetActive(true);
    if (GameObject* two = _panelTwoCurrency.Get()) two->SetActive(true);
    if (Text* one = _countOneCurrency.Get()) one->gameObject().SetActive(false);
    _shopPositionData = position;
    const auto& items = position.ShopItemDatas;
    if (Text* rubies = _countRubiesText.Get())
        rubies->SetText(items.empty() ? "0" : std::to_string(items[0].Count));
    if (Text* skip = _countSkipAds.Get())
        skip->SetText(items.size() < 2 ? "0" : std::to_string(items[1].Count));
    if (Image* icon = _iconItem.Get(); icon && !items.empty()) icon->SetSprite(items[0].Icon);
    _isAdsClaim = position.IsAdsClaim;
    // An ad position has no price to ask for, and its price panel is hidden below.
    if (!_isAdsClaim && _shopService) {
        // Prices come from the store: shown as soon as it answers.
        Ref<ButtonShop> self(this);
        // The action may run much later, so it holds a Ref and checks it. It reads the stored
        // position when it runs, so a tile refilled in the meantime shows the price of its newer
        // position.
        ButtonCheckInitializedPurchase::WhenInitialized(*this, [self] {
            if (!self || !self->_shopService) return;
            if (Text* price = self->_priceText.Get())
                price->SetText(self->_shopService->GetRealPricePurchaseString(self->_shopPositionData));
        });
    }
    // The click handler is attached on the first call and kept. It looks up the current position
    // and claim flag at click time, so refilling the tile needs no new subscription, while a
    // second one would make each click act twice.
    if (!_bound) {
        _bound = true;
        if (Button* button = _button.Get())
            AddSubscription(button->OnClick.Subscribe([this] { OnClickButton(); }));
    }
    // This runs after the two-currency layout was switched on above and replaces it with the
    // single count, since an ad claim shows just its first item.
    if (_isAdsClaim) {
        if (GameObject* two = _panelTwoCurrency.Get()) two->SetActive(false);
        if (Text* one = _countOneCurrency.Get()) {
            one->gameObject().SetActive(true);
            one->SetText(items.empty() ? "0" : std::to_string(items[0].Count));
        }
        // an ad needs no store
        if (ButtonCheckInitializedPurchase* guard = _guard.Get()) guard->Release();
    }
    if (GameObject* real = _buyRealPanel.Get()) real->SetActive(!_isAdsClaim);
    if (GameObject* ads = _buyAdsPanel.Get()) ads->SetActive(_isAdsClaim);
}

// Fills a display tile: the button is switched off and the position is left untouched. An item
// that disables ads has no meaningful amount, so it shows words, in English when there is no
// translator; other items show their count.
void ButtonShop::RunOffer(const ShopItemData& item) {
    if (GameObject* green = _greenButton.Get()) green->SetActive(false);
    if (GameObject* two = _panelTwoCurrency.Get()) two->SetActive(false);
    if (Text* one = _countOneCurrency.Get()) {
        if (item.Type == ShopItemType::DisableAds)
            one->SetText(_translateService ? _translateService->GetTranslate(kTextNoAds) : "No ads");
        else
            one->SetText(std::to_string(item.Count));
        one->gameObject().SetActive(true);
    }
    if (Image* icon = _iconItem.Get()) icon->SetSprite(item.Icon);
    if (Button* button = _button.Get()) button->SetInteractable(false);
}

void ButtonShop::OnClickButton() {
    // The branch returns even when there is no UI service, so an ad position never falls through
    // to a real purchase.
    if (_isAdsClaim) {
        if (_uiFactoryService) _uiFactoryService->ShowSimpleAdsWindow();
        return;
    }
    if (_shopService) _shopService->TryBuy(_shopPositionData, nullptr);
}

}  // namespace nk
