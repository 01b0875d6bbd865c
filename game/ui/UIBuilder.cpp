/*
 * Assembles UI pieces by adding child objects and putting rectangles, images, labels and buttons
 * on them. Place does the shared positioning from the parent's centre, and the larger helpers
 * build on the smaller ones: a close button is a TextButton, a translated label is a Label with a
 * TranslateComponent. The helpers return references to components or objects held by the object
 * tree, so callers do not own them.
 */
#include "game/ui/UIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/TranslateComponent.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {
constexpr Vector2 kCentre{0.5f, 0.5f};
}

// An existing RectTransform is reused, but the CanvasGroup and WindowBase are added on every call,
// so call this once per root.
WindowBase& UIBuilder::WindowRoot(GameObject& root) {
    auto* rect = root.GetComponent<RectTransform>();
    if (!rect) rect = &root.AddComponent<RectTransform>();
    rect->Stretch();
    auto& group = root.AddComponent<CanvasGroup>();
    auto& window = root.AddComponent<WindowBase>();
    window.SetCanvasGroup(&group);
    return window;
}

Image& UIBuilder::AddBackdrop(GameObject& parent) {
    auto& backdrop = parent.AddChild("Backdrop");
    backdrop.AddComponent<RectTransform>().Stretch();
    return backdrop.AddComponent<Image>(std::string(), Backdrop);
}

// Reuses a rectangle that is already there, so it can also move or resize an object placed
// earlier.
RectTransform& UIBuilder::Place(GameObject& object, Vector2 position, Vector2 size) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &object.AddComponent<RectTransform>();
    rect->Place(kCentre, position, size);
    return *rect;
}

UIBuilder::Scroll UIBuilder::VerticalScroll(GameObject& parent, const std::string& name,
                                            const std::string& contentName, Vector2 position, Vector2 size,
                                            Color color) {
    auto& viewport = parent.AddChild(name);
    Place(viewport, position, size);
    viewport.AddComponent<Image>("ui_panel", color);
    auto& scroll = viewport.AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    auto& content = viewport.AddChild(contentName);
    auto& contentRect = content.AddComponent<RectTransform>();
    // Anchored to the middle of the view's top edge, not to the centre as Place would do, so the
    // content hangs from the top.
    contentRect.Place({0.5f, 1.0f}, {0, 0}, size, {0.5f, 1.0f});
    scroll.SetContent(&contentRect);
    return {scroll, content, contentRect};
}

GameObject& UIBuilder::Panel(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    auto& panel = parent.AddChild(name);
    Place(panel, position, size);
    panel.AddComponent<Image>("ui_panel_edge", PanelEdge);
    auto& inner = panel.AddChild("Face");
    // The inset of 8 on each side lets the outer image show as the edge: an 880 x 760 panel gets
    // an 864 x 744 face. The face is the first child, so what callers add later is drawn over it.
    inner.AddComponent<RectTransform>().Stretch(8, 8, 8, 8);
    inner.AddComponent<Image>("ui_panel", PanelColor).SetRaycastTarget(false);
    return panel;
}

Text& UIBuilder::Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                       Vector2 position, Vector2 size, Color color, TextAnchor alignment) {
    auto& object = parent.AddChild(name);
    Place(object, position, size);
    auto& label = object.AddComponent<Text>(text, fontSize, color);
    label.SetAlignment(alignment);
    return label;
}

Text& UIBuilder::TranslatedLabel(GameObject& parent, const std::string& name, int textId, float fontSize,
                                 Vector2 position, Vector2 size, Color color) {
    auto& label = Label(parent, name, std::string(), fontSize, position, size, color);
    label.SetBold(true);
    // Added after the Text, because TranslateComponent looks for a label in Awake and throws
    // without one. It also supplies the text left blank above.
    label.gameObject().AddComponent<TranslateComponent>(textId);
    return label;
}

Button& UIBuilder::TextButton(GameObject& parent, const std::string& name, const std::string& caption,
                              int textId, Vector2 position, Vector2 size, Color color) {
    auto& object = parent.AddChild(name);
    Place(object, position, size);
    object.AddComponent<Image>("ui_button", color);
    auto& button = object.AddComponent<Button>();
    auto& text = object.AddChild("Label");
    text.AddComponent<RectTransform>().Stretch(12, 6, 12, 6);
    // The font follows the button's height: 120 high gives a size of 50.4.
    auto& label = text.AddComponent<Text>(caption, size.y * 0.42f, Color::White());
    label.SetBold(true);
    // Must come after the Text for the same reason as in TranslatedLabel. Once it runs, the
    // translation replaces the caption.
    if (textId > 0) text.AddComponent<TranslateComponent>(textId);
    return button;
}

Button& UIBuilder::CloseButton(GameObject& panel, Vector2 panelSize) {
    // For an 880 x 760 panel the centre lands at (400, 340). The button is 96 wide, so it reaches
    // 8 units past the panel's top and right edges.
    Vector2 corner{panelSize.x / 2 - 40, panelSize.y / 2 - 40};
    return TextButton(panel, "ButtonClose", "X", 0, corner, {96, 96}, CloseColor);
}

Image& UIBuilder::Icon(GameObject& parent, const std::string& name, const std::string& sprite,
                       Vector2 position, Vector2 size) {
    auto& object = parent.AddChild(name);
    Place(object, position, size);
    auto& image = object.AddComponent<Image>(sprite);
    // Icons take no raycasts, so one lying over a button does not swallow its clicks.
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace nk
