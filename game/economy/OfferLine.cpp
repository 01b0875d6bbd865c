/*
 * Builds the "OfferLine" template: a panel that is one large button, with an icon, a bold title
 * and an empty parent for the offer's content. The title stays blank and taps do nothing until
 * OfferViewWrapper::Run is given that content. The registration at the end ties the builder to its
 * template name.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/OfferContent.h"
#include "game/economy/OfferViewWrapper.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Vector2 kLineSize{980, 820};
constexpr Color kLineColor = Color::Rgb(52, 40, 86);
}  // namespace

void OfferFrameTemplates::Line(GameObject& root) {
    UIBuilder::Place(root, {0, 0}, kLineSize);
    root.AddComponent<Image>("ui_panel", kLineColor);
    auto& frame = root.AddComponent<OfferViewWrapper>();
    frame._type = OfferViewWrapperType::Line;
    // The button sits on the root itself, so it covers the whole line. Run wires it to Buy only
    // for frames of type Line.
    frame._buttonLine = &root.AddComponent<Button>();
    UIBuilder::Icon(root, "IconOffer", "menu_offer", {-420, 340}, {90, 90});
    auto& title = UIBuilder::Label(root, "TitleText", "", 58, {0, 340}, {720, 100}, UIBuilder::TitleColor);
    title.SetBold(true);
    frame._titleText = &title;
    auto& content = root.AddChild("OfferContentParent");
    UIBuilder::Place(content, {0, -60}, {OfferContent::Width, OfferContent::Height});
    frame._offerContentParent = &content;
}

namespace {
const TemplateRegistration kLine{"OfferLine", OfferFrameTemplates::Line};
}  // namespace

}  // namespace nk
