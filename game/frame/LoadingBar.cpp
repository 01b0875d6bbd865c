/*
 * Builds the loading bar in code and keeps its fill and label in step. The registered template
 * creates the frame, an inset track, the fill image and the label, and stores the last two in the
 * component. SetValue then clamps a percentage and writes it to both.
 */
#include "game/frame/LoadingBar.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBuilder.h"

namespace nk {
namespace {
constexpr Vector2 kBarSize{760, 64};
constexpr Color kTrack = Color::Rgb(16, 12, 30);
}  // namespace

const TemplateRegistration LoadingBar::_template{
    TemplatePath, [](GameObject& root) {
        UIBuilder::Place(root, {0, 0}, kBarSize);
        auto& bar = root.AddComponent<LoadingBar>();
        root.AddComponent<Image>("ui_button", UIBuilder::PanelEdge).SetRaycastTarget(false);
        auto& track = root.AddChild("Track");
        track.AddComponent<RectTransform>().Stretch(6, 6, 6, 6);
        track.AddComponent<Image>("ui_button", kTrack).SetRaycastTarget(false);
        auto& fill = track.AddChild("ProgressFill");
        fill.AddComponent<RectTransform>().Stretch();
        auto& fillImage = fill.AddComponent<Image>("ui_button", UIBuilder::ConfirmColor);
        // Starts empty, to agree with the label's "0/100" and the initial _percent of 0.
        fillImage.SetFilled(FillMethod::Horizontal, 0);
        fillImage.SetRaycastTarget(false);
        bar._progressFill = &fillImage;
        auto& label = UIBuilder::Label(root, "TextProgress", "0/100", 38, {0, 0}, kBarSize);
        label.SetBold(true);
        bar._progressText = &label;
    }};

void LoadingBar::SetValue(int percent) {
    // Clamped before it is stored, so 150 gives a Value of 100, a full bar and "100/100", and -5
    // gives an empty one.
    _percent = std::clamp(percent, 0, 100);
    if (Image* fill = _progressFill.Get()) fill->SetFillAmount(static_cast<float>(_percent) / 100.0f);
    if (Text* text = _progressText.Get()) text->SetText(std::to_string(_percent) + "/100");
}

}  // namespace nk
