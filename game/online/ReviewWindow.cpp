/*
 * Builds the star rating window and acts on the one answer it accepts. A tap goes from a star's
 * button to the window's click event and from there to OnClickedStar, which fills the stars,
 * reports the rating, opens the store page or the feedback window, and closes this one. The
 * template wires the objects together when the window is created; Construct supplies the services,
 * and Run must follow before the stars respond.
 */
#include "game/online/ReviewWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/platform/Settings.h"
#include "engine/sdk/StorePage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {
constexpr Vector2 kPanelSize{900, 620};
constexpr float kStarStep = 150;
}  // namespace

// The window reference is refreshed on every call, but the button is subscribed once. _bound is
// set only when a button exists, so a call made without one can be repeated later.
void Star::Run(ReviewWindow& reviewWindow) {
    _reviewWindow = &reviewWindow;
    if (_bound) return;
    if (Button* button = _button.Get()) {
        _bound = true;
        Ref<Star> self(*this);
        AddSubscription(button->OnClick.Subscribe([self] {
            if (self) self->OnClickStar();
        }));
    }
}

// Raises the window's event instead of calling its handler, so other listeners can follow the
// choice too. The number sent counts from 0.
void Star::OnClickStar() {
    if (ReviewWindow* window = _reviewWindow.Get()) window->ClickedStarNumber_n.Raise(_number);
}

void Star::Fill() {
    if (GameObject* fill = _fillStar.Get()) fill->SetActive(true);
}

bool Star::IsFilled() const {
    GameObject* fill = _fillStar.Get();
    return fill && fill->ActiveSelf();
}

// Builds the object tree in code and stores references to the parts that Run and OnClickedStar
// need later. Only the close button is subscribed here; the stars wait for Run.
const TemplateRegistration ReviewWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<ReviewWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 64, {0, 190}, {780, 110});
        // the player may also decline to rate
        auto& close = UIBuilder::CloseButton(panel, kPanelSize);
        Ref<ReviewWindow> self(window);
        window.AddSubscription(close.OnClick.Subscribe([self] {
            if (self)
                if (WindowBase* w = self->GetWindowBase()) w->Close();
        }));
        auto& row = panel.AddChild("Stars");
        UIBuilder::Place(row, {0, -40}, {800, 160});
        for (int i = 0; i < CountStars; ++i) {
            auto& object = row.AddChild("Star_" + std::to_string(i + 1));
            // Integer division puts the middle star at the centre: for five stars i - 2 runs from
            // -2 to 2, giving x = -300, -150, 0, 150, 300. An even count would sit off centre.
            UIBuilder::Place(object, {kStarStep * static_cast<float>(i - CountStars / 2), 0}, {140, 140});
            // the empty look is a dimmed star; the filled one lies over it
            object.AddComponent<Image>("icon_star", Color::Rgb(255, 255, 255, 70));
            auto& star = object.AddComponent<Star>();
            star._number = i;
            star._button = &object.AddComponent<Button>();
            auto& fill = object.AddChild("FillStar");
            fill.AddComponent<RectTransform>().Stretch();
            // The filled image covers the whole star, so it must not catch taps meant for the
            // button beneath it.
            fill.AddComponent<Image>("icon_star").SetRaycastTarget(false);
            fill.SetActive(false);
            star._fillStar = &fill;
            // The order of insertion matters: OnClickedStar uses a star's number as its index in
            // this vector.
            window._stars.push_back(Ref<Star>(star));
        }
    }};

void ReviewWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IAdapterAnalyticsService>(), container.Resolve<IUIFactoryService>());
}

void ReviewWindow::Construct(std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService,
                             std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _adapterAnalyticsService = std::move(adapterAnalyticsService);
    _uiFactoryService = std::move(uiFactoryService);
}

std::string ReviewWindow::UrlGame() {
    return Settings::GetString(UrlGameKey);
}

// Subscribes the handler before the stars are bound, so no tap can be raised without a listener.
// The guard keeps a repeated call from adding a second handler.
void ReviewWindow::Run() {
    if (_running) return;
    _running = true;
    Ref<ReviewWindow> self(*this);
    ClickedStarNumber_n.Add(*this, [self](int number) {
        if (self) self->OnClickedStar(number);
    });
    for (const Ref<Star>& star : _stars)
        if (Star* s = star.Get()) s->Run(*this);
}

void ReviewWindow::OnClickedStar(int numberStar) {
    // a second tap during the fade-out must not rate twice
    if (_answered) return;
    // Checked before _answered is set, so a number out of range does not use up the player's one
    // answer.
    if (numberStar < 0 || numberStar >= static_cast<int>(_stars.size())) return;
    _answered = true;
    // Fills the chosen star and all before it: number 2 lights stars 0, 1 and 2.
    for (int i = 0; i <= numberStar; ++i)
        if (Star* s = _stars[static_cast<size_t>(i)].Get()) s->Fill();
    // Analytics gets the rating as the player sees it, 1 to 5, not the index from 0.
    if (_adapterAnalyticsService) _adapterAnalyticsService->SendFeedbackStars(numberStar + 1);
    // Indexes 3 and 4 are four and five stars. Index 2, three stars, takes the feedback branch.
    if (numberStar > 2) {
        const std::string url = UrlGame();
        if (url.empty())
            Log::Warning("Rating: no store page address is set (storePageUrl)");
        else
            StorePage::OpenUrl(url);
    } else if (_uiFactoryService) {
        _uiFactoryService->ShowSendFeedbackWindow();
    }
    // Reached on both branches, so a missing store address or service still lets the window close.
    if (WindowBase* window = _windowBase.Get()) window->Close();
}

}  // namespace nk
