/*
 * Shows the memon packs still for sale as a column of cards. The template builds the window with
 * an empty list area and a hidden text; Run then asks the factory for the current packs, drops
 * those the shop reports as bought and instantiates a card for each of the others. Cards take
 * themselves away when closed, so the window keeps no list of them: Cards reads the children
 * afresh, and Update uses it to notice when none is left.
 */
#include "game/economy/MemonOfferShopWindow.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/IShopService.h"
#include "game/economy/MemonOfferShop.h"
#include "game/economy/ShopPurchaseStatus.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr Vector2 kPanelSize{1000, 1600};
// Cards are 400 high, so a step of 430 leaves a gap of 30 between them.
constexpr float kCardStep = 430;
}  // namespace

const TemplateRegistration MemonOfferShopWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<MemonOfferShopWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::Icon(panel, "IconShop", "menu_memon_shop", {-290, 720}, {100, 100});
        UIBuilder::TranslatedLabel(panel, "TextTitle", TextTitle, 68, {40, 720}, {620, 110});
        auto& offers = panel.AddChild("Offers");
        UIBuilder::Place(offers, {0, 0}, {kPanelSize.x - 60, 1300});
        window._parentOffers = &offers;
        window._emptyText = &UIBuilder::TranslatedLabel(panel, "EmptyText", TextAllOwned, 52, {0, 0},
                                                        {860, 120}, UIBuilder::BodyColor);
        // Stays hidden until Update finds no card.
        window._emptyText->gameObject().SetActive(false);
        auto& status =
            UIBuilder::Label(panel, "StatusText", "", 40, {0, -730}, {880, 70}, UIBuilder::BodyColor);
        status.gameObject().AddComponent<ShopPurchaseStatus>();
        auto& cross = UIBuilder::CloseButton(panel, kPanelSize);
        // The handler holds a Ref, not the window itself, and the IsClosing test keeps a second
        // tap from closing a window that is already on its way out.
        Ref<WindowBase> close(windowBase);
        window.AddSubscription(cross.OnClick.Subscribe([close] {
            if (close && !close->IsClosing()) close->Close();
        }));
    }};

void MemonOfferShopWindow::InjectFrom(Container& container) {
    Construct(container.TryResolve<IMemonsFactoryService>(), container.TryResolve<IShopService>(),
              container.TryResolve<IAdapterAnalyticsService>());
}

void MemonOfferShopWindow::Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                                     std::shared_ptr<IShopService> shopService,
                                     std::shared_ptr<IAdapterAnalyticsService> analyticsService) {
    _memonsFactoryService = std::move(memonsFactoryService);
    _shopService = std::move(shopService);
    _analyticsService = std::move(analyticsService);
}

void MemonOfferShopWindow::Run() {
    // Sent before the checks below, so an opening is reported even when no card can be built.
    if (_analyticsService) _analyticsService->SendOpenShopMemons();
    GameObject* parent = _parentOffers.Get();
    if (!parent || !_memonsFactoryService || !_shopService) return;
    int shown = 0;
    for (TypeExtraMemon pack : _memonsFactoryService->GetCurrentExtraMemons()) {
        // Bought packs are dropped before they take a row. With the second of three bought, the
        // first card sits at y 430 and the third pack moves up to y 0 instead of -430.
        if (_shopService->IsBoughtOffer(static_cast<OfferType>(static_cast<int>(pack)))) continue;
        GameObject* card = Resources::Instantiate(MemonOfferShop::TemplatePath, &parent->transform());
        if (!card) continue;
        UIBuilder::Place(*card, {0, 430 - kCardStep * static_cast<float>(shown)}, {900, 400});
        if (auto* offer = card->GetComponent<MemonOfferShop>())
            offer->Run(_shopService, _memonsFactoryService, pack);
        // Counts only cards that were really created, so a failed instantiation leaves no hole in
        // the column.
        ++shown;
    }
}

// Once the text is active the ActiveSelf test ends the check early and the children are no longer
// walked. Nothing here hides the text again, so Run has to add its cards before the first Update.
void MemonOfferShopWindow::Update() {
    // the last card bought: say so instead of an empty panel
    if (Text* empty = _emptyText.Get(); empty && !empty->gameObject().ActiveSelf() && Cards().empty())
        empty->gameObject().SetActive(true);
}

std::vector<MemonOfferShop*> MemonOfferShopWindow::Cards() const {
    std::vector<MemonOfferShop*> cards;
    GameObject* parent = _parentOffers.Get();
    if (!parent) return cards;
    // Inactive children are passed over: a closed card is deactivated first and may still be
    // attached to the parent.
    for (Transform* child : parent->transform().Children()) {
        GameObject& object = child->GetGameObject();
        if (!object.ActiveSelf()) continue;
        if (auto* card = object.GetComponent<MemonOfferShop>()) cards.push_back(card);
    }
    return cards;
}

}  // namespace nk
