/*
 * Builds a memon pack card and binds it to one pack. The registered template creates the object
 * tree and stores references to its parts; Run then needs those references to fill in price and
 * pictures and to connect the buy button. A tap hands the card itself to the shop service. Close
 * takes the card out of the shop, and Run calls it at once for a pack that is already bought.
 */
#include "game/economy/MemonOfferShop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ButtonCheckInitializedPurchase.h"
#include "game/economy/IShopService.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr int kTextMemonPack = 139;  // "Memon pack"
constexpr Vector2 kCardSize{900, 400};
}  // namespace

const TemplateRegistration MemonOfferShop::_template{
    TemplatePath, [](GameObject& root) {
        UIBuilder::Place(root, {0, 0}, kCardSize);
        root.AddComponent<Image>("ui_panel_edge", UIBuilder::PanelEdge);
        auto& card = root.AddComponent<MemonOfferShop>();
        auto& background = root.AddChild("BackgroundImage");
        background.AddComponent<RectTransform>().Stretch(8, 8, 8, 8);
        card._backgroundImage = &background.AddComponent<Image>("ui_panel", Color::Rgb(58, 40, 86));
        card._backgroundImage->SetRaycastTarget(false);
        auto& name = UIBuilder::TranslatedLabel(root, "TextName", kTextMemonPack, 48, {-100, 140}, {560, 80});
        card._nameText = &name;
        card._flaskImage = &UIBuilder::Icon(root, "FlaskImage", "", {-330, -10}, {200, 200});
        card._memonImage1 = &UIBuilder::Icon(root, "MemonImage1", "", {-150, 10}, {140, 140});
        card._memonImage2 = &UIBuilder::Icon(root, "MemonImage2", "", {0, 10}, {140, 140});
        card._memonImage3 = &UIBuilder::Icon(root, "MemonImage3", "", {150, 10}, {140, 140});
        auto& buy =
            UIBuilder::TextButton(root, "ButtonBuy", "", 0, {300, -130}, {240, 96}, UIBuilder::ConfirmColor);
        // The button's own label is left empty; this child carries the price, which Run sets once
        // the store has initialised.
        card._priceText = &UIBuilder::Label(buy.gameObject(), "PriceText", "", 44, {0, 0}, {220, 90});
        card._priceText->SetBold(true);
        card._offerButton = &buy;
        buy.gameObject().AddComponent<ButtonCheckInitializedPurchase>().SetButton(&buy);
    }};

// Numbers run from 1 to 3; any other number gives null, as does an image that is gone.
Image* MemonOfferShop::MemonImage(int number) const {
    switch (number) {
        case 1:
            return _memonImage1.Get();
        case 2:
            return _memonImage2.Get();
        case 3:
            return _memonImage3.Get();
        default:
            return nullptr;
    }
}

void MemonOfferShop::Run(std::shared_ptr<IShopService> shopService,
                         std::shared_ptr<IMemonsFactoryService> memonsFactoryService, TypeExtraMemon pack) {
    _shopService = std::move(shopService);
    Type = pack;
    // The pack's number is reused as an OfferType, so both enumerations must agree on it. A
    // missing service closes the card as well.
    if (!_shopService || _shopService->IsBoughtOffer(static_cast<OfferType>(static_cast<int>(pack)))) {
        Close();
        return;
    }
    // Run may be called again for another pack; a second subscription would make one tap call
    // TryBuy twice.
    if (!_bound) {
        _bound = true;
        if (Button* buy = _offerButton.Get())
            AddSubscription(buy->OnClick.Subscribe([this] { OnClickBuy(); }));
    }
    // The callback may come after the card is gone, so it holds a Ref and tests it instead of
    // capturing `this`.
    Ref<MemonOfferShop> self(this);
    ButtonCheckInitializedPurchase::WhenInitialized(*this, [self] {
        if (!self || !self->_shopService) return;
        if (Text* price = self->_priceText.Get())
            price->SetText(self->_shopService->GetRealPricePurchaseStringMemon());
    });
    // Price and buy button are already set up here; without the factory only the pictures are left
    // as the template made them.
    if (!memonsFactoryService) return;
    // the pack's number is its tier
    const int tier = static_cast<int>(pack);
    const std::string background = memonsFactoryService->GetBackgroundOfferImage(pack);
    // An empty name keeps the template's plain panel.
    if (Image* image = _backgroundImage.Get(); image && !background.empty()) image->SetSprite(background);
    if (Image* image = _flaskImage.Get()) image->SetSprite(memonsFactoryService->GetBottleImage(tier));
    for (int n = 1; n <= 3; ++n)
        if (Image* image = MemonImage(n))
            image->SetSprite(memonsFactoryService->GetMemonImageByNumber(n, tier));
}

void MemonOfferShop::OnClickBuy() {
    if (_shopService) _shopService->TryBuy(*this);
}

void MemonOfferShop::Close() {
    // Hidden before it is destroyed, because MemonOfferShopWindow::Cards skips inactive objects
    // and so stops counting this card at once.
    gameObject().SetActive(false);
    Destroy(&gameObject());
}

}  // namespace nk
