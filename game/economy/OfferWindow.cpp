/*
 * Builds the "OfferWindow" template: a backdrop, a panel with a ribbon, a title, an empty content
 * parent and a close button. The parts that change with the offer are stored as Refs in the
 * OfferViewWrapper, and they are filled when its Run gets the content. The close button is wired
 * here already, since it needs only the window base.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/OfferContent.h"
#include "game/economy/OfferViewWrapper.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kTextSpecialOffer = 133;  // "Special offer"
constexpr Vector2 kWindowSize{980, 1060};
}  // namespace

void OfferFrameTemplates::Window(GameObject& root) {
    auto& windowBase = UIBuilder::WindowRoot(root);
    auto& frame = root.AddComponent<OfferViewWrapper>();
    frame._type = OfferViewWrapperType::Window;
    // WindowClose depends on this reference: with it the window closes through WindowBase, without
    // it the object is simply destroyed.
    frame._windowBase = &windowBase;
    UIBuilder::AddBackdrop(root);
    auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kWindowSize);
    // At y 1060 / 2 = 530 the ribbon is centred on the panel's top edge, half of it above.
    auto& ribbon = UIBuilder::Panel(panel, "Ribbon", {0, kWindowSize.y / 2}, {520, 96});
    if (auto* image = ribbon.GetComponent<Image>()) image->SetColor(UIBuilder::CloseColor);
    UIBuilder::Icon(ribbon, "IconOffer", "menu_offer", {-215, 0}, {80, 80});
    UIBuilder::TranslatedLabel(ribbon, "SpecialOffer", kTextSpecialOffer, 44, {30, 0}, {400, 80},
                               UIBuilder::BodyColor);
    auto& title = UIBuilder::Label(panel, "TitleText", "", 66, {0, 360}, {860, 110}, UIBuilder::TitleColor);
    title.SetBold(true);
    frame._titleText = &title;
    auto& content = panel.AddChild("OfferContentParent");
    UIBuilder::Place(content, {0, -70}, {OfferContent::Width, OfferContent::Height});
    frame._offerContentParent = &content;
    auto& close = UIBuilder::CloseButton(panel, kWindowSize);
    // The handler keeps a Ref rather than a plain reference, so a tap on a window that is gone or
    // closing does nothing.
    Ref<WindowBase> closing(windowBase);
    frame.AddSubscription(close.OnClick.Subscribe([closing] {
        if (closing && !closing->IsClosing()) closing->Close();
    }));
}

namespace {
const TemplateRegistration kWindow{"OfferWindow", OfferFrameTemplates::Window};
}  // namespace

}  // namespace nk
