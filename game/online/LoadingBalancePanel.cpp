/*
 * Shows the progress of the balance download as a bar and a number. The template builds the card
 * and keeps references to the fill image and the label, Construct subscribes to the service's
 * progress event, and each report passes through SetValue, which updates both so that they agree.
 */
#include "game/online/LoadingBalancePanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/ICloudBalanceService.h"
#include "game/ui/UIBuilder.h"

namespace nk {
namespace {
constexpr Vector2 kPanelSize{820, 560};
constexpr Vector2 kBarSize{640, 56};
}  // namespace

const TemplateRegistration LoadingBalancePanel::_template{
    TemplatePath, [](GameObject& root) {
        root.AddComponent<RectTransform>().Stretch();
        auto& panel = root.AddComponent<LoadingBalancePanel>();
        // It covers the game while the night waits for its tables.
        UIBuilder::AddBackdrop(root);
        auto& card = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::Icon(card, "IconLoading", "icon_loading", {0, 150}, {170, 170});
        UIBuilder::TranslatedLabel(card, "TextTitle", kTextTitle, 54, {0, 10}, {760, 80});
        UIBuilder::TranslatedLabel(card, "TextAbout", kTextAbout, 34, {0, -60}, {760, 60},
                                   UIBuilder::BodyColor);
        auto& bar = card.AddChild("ProgressBar");
        UIBuilder::Place(bar, {0, -150}, kBarSize);
        bar.AddComponent<Image>().SetColor(Color::Rgb(24, 19, 40));
        auto& fill = bar.AddChild("ProgressFill");
        fill.AddComponent<RectTransform>().Stretch();
        auto& fillImage = fill.AddComponent<Image>();
        fillImage.SetColor(UIBuilder::ConfirmColor);
        // The fill covers the whole bar and is cut horizontally by its fill amount. Starting at 0
        // matches the label's first text, "0/100".
        fillImage.SetFilled(FillMethod::Horizontal, 0);
        panel._progressFill = &fillImage;
        // The label has the bar's position and size, so kBarSize and the -150 offset must change
        // together in both places.
        auto& label =
            UIBuilder::Label(card, "TextProgress", "0/100", 40, {0, -150}, {kBarSize.x, kBarSize.y});
        label.SetBold(true);
        panel._progressText = &label;
    }};

void LoadingBalancePanel::InjectFrom(Container& container) {
    // TryResolve allows a container without the service: Construct then returns early and the
    // panel stays at 0/100 unless SetValue is called directly.
    Construct(container.TryResolve<ICloudBalanceService>());
}

void LoadingBalancePanel::Construct(std::shared_ptr<ICloudBalanceService> cloudBalanceService) {
    if (!cloudBalanceService) return;
    Ref<LoadingBalancePanel> self(*this);
    _progress = cloudBalanceService->LoadDataProgress.Subscribe([self](float part) {
        // The event carries a part from 0 to 1. The cast drops the fraction, so 0.5 becomes 50 and
        // 0.999 becomes 99 instead of being rounded up to 100.
        if (self) self->SetValue(static_cast<int>(part * 100));
    });
}

void LoadingBalancePanel::SetValue(int percent) {
    // Values outside the range are limited, 130 to 100 and -5 to 0, and Value() returns the
    // limited number. It is stored even if the image or the label is gone.
    _percent = std::clamp(percent, 0, 100);
    if (Image* fill = _progressFill.Get()) fill->SetFillAmount(static_cast<float>(_percent) / 100.0f);
    if (Text* text = _progressText.Get()) text->SetText(std::to_string(_percent) + "/100");
}

void LoadingBalancePanel::OnDestroy() {
    // Ends the subscription, so reports that come after the panel is destroyed no longer call it.
    _progress = {};
}

}  // namespace nk
