/*
 * Builds and runs the shop card of one offer. Build lays out the widgets with blank texts,
 * injection hands over the services, and Start calls Run, which fills the card once from the
 * shop's data or removes it if the offer is already bought. Prices follow only when purchasing is
 * initialized. A tap on the buy button goes to the shop service together with the card, whose
 * Close takes it off the screen.
 */
#include "game/economy/OfferShop.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/economy/ButtonCheckInitializedPurchase.h"
#include "game/economy/ButtonShop.h"
#include "game/economy/IShopService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Color kOldPriceColor = Color::Rgb(170, 164, 190);
constexpr Vector2 kCardSize{470, 640};

// A name that is a number is a text id.
std::string Shown(const std::string& name, const ITranslateService* translate) {
    // Without a translate service the name is shown as it stands, digits included.
    if (name.empty() || !translate) return name;
    for (char ch : name)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return name;
    // At most six digits reach std::stoi, which keeps the value inside a 32-bit int: "133" becomes
    // text 133, while "1234567" is shown unchanged.
    if (name.size() > 6) return name;
    return translate->GetTranslate(std::stoi(name));
}
}  // namespace

OfferShop& OfferShop::Build(GameObject& parent, const std::string& name, OfferType type, Vector2 position) {
    auto& card = UIBuilder::Panel(parent, name, position, kCardSize);
    auto& offer = card.AddComponent<OfferShop>();
    offer.Type = type;
    // Half the card's height, 320, is the reference for every row: the ribbon lands at y 264 and
    // the buy button at -240.
    const float top = kCardSize.y / 2;
    UIBuilder::Icon(card, "Ribbon", type == OfferType::WithoutAds ? "icon_ads" : "icon_timer",
                    {-195, top - 56}, {56, 56});
    offer._nameOfferText =
        &UIBuilder::Label(card, "NameOfferText", "", 34, {30, top - 56}, {400, 80}, UIBuilder::TitleColor);
    offer._nameOfferText->SetBold(true);
    offer._offer1 = &ButtonShop::Build(card, "Offer1", {0, top - 160}, {410, 100}, true);
    offer._offer2 = &ButtonShop::Build(card, "Offer2", {0, top - 270}, {410, 100}, true);
    offer._offer3 = &ButtonShop::Build(card, "Offer3", {0, top - 380}, {410, 100}, true);
    offer._oldPriceText =
        &UIBuilder::Label(card, "OldPriceText", "", 40, {0, -top + 170}, {300, 60}, kOldPriceColor);
    auto& strike = offer._oldPriceText->gameObject().AddChild("Strike");
    UIBuilder::Place(strike, {0, 0}, {150, 5});
    // The strike is a child of the old price, so it moves with that text. Raycasts are off so that
    // it takes no taps.
    strike.AddComponent<Image>(std::string(), UIBuilder::CloseColor).SetRaycastTarget(false);
    auto& buy =
        UIBuilder::TextButton(card, "ButtonBuy", "", 0, {0, -top + 80}, {380, 104}, UIBuilder::ConfirmColor);
    offer._priceText = &UIBuilder::Label(buy.gameObject(), "PriceText", "", 48, {0, 0}, {340, 90});
    offer._priceText->SetBold(true);
    offer._offer = &buy;
    buy.gameObject().AddComponent<ButtonCheckInitializedPurchase>().SetButton(&buy);
    return offer;
}

void OfferShop::InjectFrom(Container& container) {
    // Either service may come back null. Run and ShowPrices test the shop service, and Shown tests
    // the translate service.
    Construct(container.TryResolve<IShopService>(), container.TryResolve<ITranslateService>());
}

void OfferShop::Construct(std::shared_ptr<IShopService> shopService,
                          std::shared_ptr<ITranslateService> translateService) {
    _shopService = std::move(shopService);
    _translateService = std::move(translateService);
}

void OfferShop::Start() {
    Run();
}

ButtonShop* OfferShop::Tile(int index) const {
    switch (index) {
        case 0:
            return _offer1.Get();
        case 1:
            return _offer2.Get();
        case 2:
            return _offer3.Get();
        default:
            return nullptr;
    }
}

// The real price is doubled to give the old one: 4.99 gives "9.98" and 2.5 gives "5". A zero,
// negative or non-finite price gives an empty text.
std::string OfferShop::FormatOldPrice(double price) {
    const double doubled = price * 2;
    if (!std::isfinite(doubled) || doubled <= 0) return "";
    char text[48];
    // whole amounts without decimals, others with two, as a plain number reads
    if (std::fabs(doubled - std::round(doubled)) < 0.005)
        std::snprintf(text, sizeof text, "%.0f", doubled);
    else
        std::snprintf(text, sizeof text, "%.2f", doubled);
    return text;
}

void OfferShop::Run() {
    // Without a shop service the method leaves before setting _ran, so a later call can still fill
    // the card. Once _ran is set, further calls do nothing and cannot subscribe the buy button
    // twice.
    if (_ran || !_shopService) return;
    _ran = true;
    if (_shopService->IsBoughtOffer(Type)) {
        Destroy(&gameObject());
        gameObject().SetActive(false);
        return;
    }
    // The data is kept in a member because ShowPrices and OnClickBuy use it later. Both therefore
    // work with the same offer whose name and items are on the card.
    _shopPositionData = _shopService->GetOfferData(Type);
    if (Text* name = _nameOfferText.Get())
        name->SetText(Shown(_shopPositionData.Name, _translateService.get()));
    const auto& items = _shopPositionData.ShopItemDatas;
    for (int i = 0; i < 3; ++i) {
        ButtonShop* tile = Tile(i);
        if (!tile) continue;
        // a card with fewer items shows fewer tiles
        if (static_cast<size_t>(i) < items.size())
            tile->RunOffer(items[static_cast<size_t>(i)]);
        else
            tile->gameObject().SetActive(false);
    }
    if (Button* buy = _offer.Get()) AddSubscription(buy->OnClick.Subscribe([this] { OnClickBuy(); }));
    // The callback may come after the card is gone, so it holds a Ref and tests it instead of
    // capturing this.
    Ref<OfferShop> self(this);
    ButtonCheckInitializedPurchase::WhenInitialized(*this, [self] {
        if (self) self->ShowPrices();
    });
}

void OfferShop::ShowPrices() {
    if (!_shopService) return;
    if (Text* price = _priceText.Get())
        price->SetText(_shopService->GetRealPricePurchaseString(_shopPositionData));
    if (Text* old = _oldPriceText.Get())
        old->SetText(FormatOldPrice(_shopService->GetRealPricePurchase(_shopPositionData)));
}

void OfferShop::OnClickBuy() {
    if (_shopService) _shopService->TryBuy(_shopPositionData, this);
}

void OfferShop::Close() {
    gameObject().SetActive(false);
    Destroy(&gameObject());
}

}  // namespace nk
