/*
 * Builds a fixed scene of world sprites and one panel of widgets, registered under a name so that
 * tests can load it. Build creates the objects from back to front and hands the label, bar and
 * caption to the panel's component as it makes them. A click on the change button then goes
 * through that component, which updates all three. Object names and starting values are what tests
 * look up and compare, so changing them here changes what those tests see.
 */
#include "support/UITestScene.h"

#include <stdexcept>
#include <string>

#include "engine/Core.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace nk {
namespace {

const Color kBackground = Color::Rgb(27, 33, 51);
const Color kPanel = Color::Rgb(42, 51, 80);
const Color kInset = Color::Rgb(21, 26, 41);
const Color kOrange = Color::Rgb(242, 158, 76);
const Color kTeal = Color::Rgb(63, 184, 175);
const Color kRose = Color::Rgb(214, 92, 108);
const Color kSoftText = Color::Rgb(169, 180, 208);

// The anchor is the parent's top centre, so a negative y in at goes down from the top edge. The
// text is returned so the caller can style it or keep a reference.
Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float size, Vector2 at,
               Vector2 box, Color color = Color::White()) {
    GameObject& go = parent.AddChild(name);
    go.AddComponent<RectTransform>().Place({0.5f, 1}, at, box);
    return go.AddComponent<Text>(text, size, color);
}

// Every button gets the same 640 by 130 box, and its caption stretches over the whole of it. The
// button is returned without a listener; the caller adds one.
Button& AddButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 at, Color color) {
    GameObject& go = parent.AddChild(name);
    go.AddComponent<RectTransform>().Place({0.5f, 1}, at, {640, 130});
    go.AddComponent<Image>("button", color);
    auto& button = go.AddComponent<Button>();
    GameObject& label = go.AddChild("Text");
    label.AddComponent<RectTransform>().Stretch();
    label.AddComponent<Text>(caption, 52).SetBold(true);
    return button;
}

// The panel's behaviour: the change button moves the label and the bar on.
class UITestPanel final : public Component {
public:
    // Build fills these three in after adding the component, and Change uses them unchecked, so
    // all must be set before the first click.
    Ref<Text> status;
    Ref<Image> fill;
    Ref<Text> fillCaption;

    void Change() {
        status->SetText("Changed");
        fill->SetFillAmount(fill->FillAmount() + 0.25f);
        // The caption is computed from the amount the image reports, so the two agree. Adding 0.5
        // before the cast rounds instead of cutting off: after the first click 0.5 becomes 50.5
        // and shows as "50 %".
        fillCaption->SetText(std::to_string(static_cast<int>(fill->FillAmount() * 100 + 0.5f)) + " %");
    }
};

void Build() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>(5.0f).SetBackgroundColor(kBackground);
    // The floor has the lowest order, so the bed and the door are drawn over it. The name serves
    // both as the object's name and as the sprite's.
    const struct {
        const char* name;
        Vector2 at, size;
        int order;
    } sprites[] = {
        {"floor_tiles", {0, -3.6f}, {5.2f, 1.6f}, 0},
        {"bed", {-1.8f, -3.6f}, {1.6f, 1}, 1},
        {"door", {1.9f, -3.5f}, {0.9f, 1.4f}, 1},
    };
    for (const auto& s : sprites) {
        GameObject* go = GameObject::Create(s.name);
        go->transform().SetPosition(Vector2{s.at});
        go->AddComponent<SpriteRenderer>(s.name, s.size).SetSortingOrder(s.order);
    }

    GameObject* root = Canvas::CreateRoot();
    // The panel hangs under this layer, which makes its path "RootUI/LayerRootUI_1/Panel"; lookups
    // by path depend on it.
    GameObject& layer = root->transform().Find("LayerRootUI_1")->GetGameObject();
    GameObject& panel = layer.AddChild("Panel");
    panel.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 180}, {920, 1240});
    panel.AddComponent<Image>("panel", kPanel);
    auto& logic = panel.AddComponent<UITestPanel>();

    AddLabel(panel, "Title", "Night Keep", 84, {0, -110}, {840, 110}).SetBold(true);
    AddLabel(panel, "Subtitle", "UI test scene", 40, {0, -195}, {840, 60}, kSoftText);
    logic.status = &AddLabel(panel, "LabelStatus", "Ready", 60, {0, -300}, {840, 90}, kOrange);

    GameObject& bar = panel.AddChild("FillBar");
    bar.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -420}, {720, 56});
    bar.AddComponent<Image>("bar", kInset);
    GameObject& fillObject = bar.AddChild("Fill");
    // The inset of 6 on each side leaves a rim of the darker bar visible: 720 by 56 becomes a fill
    // area of 708 by 44.
    fillObject.AddComponent<RectTransform>().Stretch(6, 6, 6, 6);
    auto& fill = fillObject.AddComponent<Image>("", kTeal);
    fill.SetFilled(FillMethod::Horizontal, 0.25f);
    fill.SetRaycastTarget(false);
    logic.fill = &fill;
    // This text is written by hand and has to match the 0.25 set on the fill above, since only
    // Change computes it.
    logic.fillCaption = &AddLabel(panel, "FillCaption", "25 %", 36, {0, -480}, {720, 50}, kSoftText);

    // The listener captures a Ref and is added with the panel's component as its owner. The
    // throwing one below uses no object, so it is unowned.
    Ref<UITestPanel> logicRef(logic);
    AddButton(panel, "ButtonChange", "Change", {0, -600}, kOrange).OnClick.Add(logic, [logicRef] {
        logicRef->Change();
    });
    AddButton(panel, "ButtonThrow", "Throw", {0, -760}, kRose).OnClick.Add(Owner::Unowned(), [] {
        throw std::runtime_error("the throw button threw, as it should");
    });

    GameObject& dropdownObject = panel.AddChild("Dropdown");
    // The drop-down and the input field share a row: 340 apart and 300 wide each, they leave a gap
    // of 40 and together span 640, the width of the buttons above.
    dropdownObject.AddComponent<RectTransform>().Place({0.5f, 1}, {-170, -930}, {300, 100});
    dropdownObject.AddComponent<Image>("field", kInset);
    auto& dropdown = dropdownObject.AddComponent<Dropdown>();
    GameObject& caption = dropdownObject.AddChild("Label");
    caption.AddComponent<RectTransform>().Stretch(24, 0, 24, 0);
    // Left empty because the drop-down is given this text as its caption.
    auto& captionText = caption.AddComponent<Text>("", 40);
    captionText.SetAlignment(TextAnchor::MiddleLeft);
    dropdown.SetCaptionText(&captionText);
    dropdown.SetOptions({"Easy", "Normal", "Hard"});

    GameObject& inputObject = panel.AddChild("InputName");
    inputObject.AddComponent<RectTransform>().Place({0.5f, 1}, {170, -930}, {300, 100});
    inputObject.AddComponent<Image>("field", kInset);
    auto& input = inputObject.AddComponent<InputField>();
    input.SetCharacterLimit(12);
    GameObject& placeholder = inputObject.AddChild("Placeholder");
    // Placeholder and typed text have the same insets, size and alignment, so typing starts just
    // where the hint stood.
    placeholder.AddComponent<RectTransform>().Stretch(24, 0, 24, 0);
    auto& placeholderText = placeholder.AddComponent<Text>("Your name", 40, kSoftText);
    placeholderText.SetAlignment(TextAnchor::MiddleLeft);
    GameObject& typed = inputObject.AddChild("Text");
    typed.AddComponent<RectTransform>().Stretch(24, 0, 24, 0);
    auto& typedText = typed.AddComponent<Text>("", 40);
    typedText.SetAlignment(TextAnchor::MiddleLeft);
    input.SetTextComponent(&typedText);
    input.SetPlaceholder(&placeholderText);

    GameObject& icon = panel.AddChild("IconStar");
    // Anchored to the bottom edge, unlike the rows above, so a change of the panel's height does
    // not alter its distance from the bottom.
    icon.AddComponent<RectTransform>().Place({0.5f, 0}, {0, 90}, {120, 120});
    icon.AddComponent<Image>("icon_star").SetPlaceholder(true);
}

}  // namespace

void RegisterUITestScene() {
    if (!SceneRegistry::Has("UITestScene")) SceneRegistry::Register("UITestScene", Build);
}

}  // namespace nk
