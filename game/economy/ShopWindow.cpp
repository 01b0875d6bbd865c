/*
 * Builds the shop window in code and cuts it down when only the offers are wanted. The registered
 * builder creates the panel, offer cards, shop buttons, status line and close button and stores
 * references to them in the component. Construct hands over the translator and has to come before
 * Run, which sets the title; without it the title stays empty. For offers only, Run also shrinks
 * the layout and removes the main shop. LateUpdate then follows the number of active cards and
 * centres the last one.
 */
#include "game/economy/ShopWindow.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/economy/ButtonShop.h"
#include "game/economy/MainShop.h"
#include "game/economy/OfferShop.h"
#include "game/economy/ShopPurchaseStatus.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kButtonsShop = 6;
constexpr Vector2 kPanelSize{1020, 1780};
}  // namespace

// The builder stands in the initializer of a static member, so it may fill the private fields
// directly.
const TemplateRegistration ShopWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<ShopWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        window._panel = &panel;
        window._iconShop =
            &UIBuilder::Icon(panel, "IconShop", "icon_ruby", {-250, 810}, {96, 96}).gameObject();
        auto& title =
            UIBuilder::Label(panel, "TextTitle", "", 72, {40, 810}, {560, 110}, UIBuilder::TitleColor);
        title.SetBold(true);
        window._title = &title;

        auto& offers = panel.AddChild("Offers");
        UIBuilder::Place(offers, {0, 400}, {kPanelSize.x - 40, 660});
        window._dayOffer = &OfferShop::Build(offers, "OfferDay", OfferType::DayOffer, {-245, 0});
        window._noAdsOffer = &OfferShop::Build(offers, "OfferNoAds", OfferType::WithoutAds, {245, 0});
        window._offers = &offers;

        auto& main = panel.AddChild("MainShop");
        UIBuilder::Place(main, {0, -400}, {kPanelSize.x - 40, 860});
        auto& mainShop = main.AddComponent<MainShop>();
        for (int i = 0; i < kButtonsShop; ++i) {
            // Three columns and two rows: i = 4 gives column 4 % 3 - 1 = 0 and the lower row, so x
            // = 0 and y = -215; i = 5 gives x = 320.
            const float x = static_cast<float>(i % 3 - 1) * 320.0f;
            const float y = i < 3 ? 205.0f : -215.0f;
            mainShop.AddButton(
                ButtonShop::Build(main, "ButtonShop" + std::to_string(i), {x, y}, {300, 400}, false));
        }
        window._mainShop = &main;
        window._mainShopPart = &mainShop;

        auto& status =
            UIBuilder::Label(panel, "StatusText", "", 40, {0, -840}, {900, 70}, UIBuilder::BodyColor);
        window._status = &status.gameObject().AddComponent<ShopPurchaseStatus>();

        auto& cross = UIBuilder::CloseButton(panel, kPanelSize);
        window._closeButton = &cross.gameObject();
        Ref<WindowBase> close(windowBase);
        // The handler holds a Ref and tests it before use, and a click on a window that is already
        // closing does not call Close again.
        window.AddSubscription(cross.OnClick.Subscribe([close] {
            if (close && !close->IsClosing()) close->Close();
        }));
    }};

void ShopWindow::InjectFrom(Container& container) {
    // The translator is optional; Run leaves the title as it is when there is none.
    Construct(container.TryResolve<ITranslateService>());
}

void ShopWindow::Construct(std::shared_ptr<ITranslateService> translateService) {
    _translateService = std::move(translateService);
}

void ShopWindow::Run(bool isOnlyOffers) {
    if (Text* title = _title.Get(); title && _translateService)
        title->SetText(_translateService->GetTranslate(isOnlyOffers ? TextOffers : TextShop));
    // The full shop keeps the layout of the template. What follows is one-way: the main shop is
    // destroyed, so a later Run(false) would change the title but not bring it back.
    if (!isOnlyOffers) return;
    // a smaller window around the cards alone
    const Vector2 size{kPanelSize.x, 1020};
    // With a height of 1020 the icon and title move to y = 510 - 90 = 420, the close button to
    // (470, 470) and the status line to y = -450.
    if (GameObject* panel = _panel.Get()) UIBuilder::Place(*panel, {0, 0}, size);
    if (GameObject* icon = _iconShop.Get()) UIBuilder::Place(*icon, {-250, size.y / 2 - 90}, {96, 96});
    if (Text* title = _title.Get()) UIBuilder::Place(title->gameObject(), {40, size.y / 2 - 90}, {560, 110});
    if (GameObject* cross = _closeButton.Get())
        UIBuilder::Place(*cross, {size.x / 2 - 40, size.y / 2 - 40}, {96, 96});
    if (GameObject* offers = _offers.Get()) UIBuilder::Place(*offers, {0, -20}, {kPanelSize.x - 40, 660});
    if (ShopPurchaseStatus* status = _status.Get())
        UIBuilder::Place(status->gameObject(), {0, -size.y / 2 + 60}, {900, 70});
    if (GameObject* main = _mainShop.Get()) {
        // Hiding it first takes the buttons off the screen whatever the moment at which Destroy
        // takes effect.
        main->SetActive(false);
        Destroy(main);
    }
}

}  // namespace nk

namespace nk {

void ShopWindow::LateUpdate() {
    std::vector<OfferShop*> cards;
    // A card counts as gone both when its Ref is empty and when its object is inactive.
    for (OfferShop* card : {_dayOffer.Get(), _noAdsOffer.Get()})
        if (card && card->gameObject().ActiveSelf()) cards.push_back(card);
    // The count starts at 2, matching the two cards the template sets side by side, so the layout
    // is touched only in a frame where the number has changed.
    if (static_cast<int>(cards.size()) == _cardsPlaced) return;
    _cardsPlaced = static_cast<int>(cards.size());
    // A single card leaves its place at x = -245 or 245 for the middle of the offers area; with no
    // card left there is nothing to move.
    if (cards.size() == 1) UIBuilder::Place(cards[0]->gameObject(), {0, 0}, {470, 640});
}

}  // namespace nk
