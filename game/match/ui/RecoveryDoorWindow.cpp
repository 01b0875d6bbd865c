/*
 * Builds and drives the modal offer shown for a fallen door. The registered template lays out the
 * panel and wires its buttons; Run then binds the door, stops game time and asks for the
 * unattended answer, which ends in the same methods as a tap. The ruby and ad routes pass the
 * door's recovery on together with this window, while the cross leads to the wreck. Both close
 * methods set the time scale back to 1 and do nothing once the window is closing.
 */
#include "game/match/ui/RecoveryDoorWindow.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DoorData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/match/Door.h"
#include "game/match/NightAnswers.h"
#include "game/online/IAdsService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kWatchAdId = 30;
}

const TemplateRegistration RecoveryDoorWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<RecoveryDoorWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        const Vector2 size{860, 900};
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, size);
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 62, {0, 340}, {740, 100});
        UIBuilder::Icon(panel, "IconDoor", "building_door", {-90, 120}, {230, 230});
        UIBuilder::Icon(panel, "IconRepair", "icon_repair", {110, 150}, {150, 150});
        // The button has an empty caption: its face is the ruby icon on the left and the price
        // label on the right, which stays blank until Run fills it.
        auto& rubies = UIBuilder::TextButton(panel, "ButtonRecoveryRubies", "", 0, {0, -130}, {560, 130});
        UIBuilder::Icon(rubies.gameObject(), "IconRubies", "icon_rubies", {-80, 0}, {90, 90});
        auto& price = UIBuilder::Label(rubies.gameObject(), "TextPriceRubies", "", 60, {60, 0}, {200, 110});
        price.SetBold(true);
        window._textPriceRubies = &price;
        window._buttonRecoveryRubies = &rubies;
        auto& ads = UIBuilder::TextButton(panel, "ButtonRecoveryAds", "", kWatchAdId, {0, -300}, {560, 120},
                                          UIBuilder::NeutralColor);
        window._buttonRecoveryAds = &ads;
        auto& cross = UIBuilder::CloseButton(panel, size);
        // The handlers hold a Ref instead of a plain reference, so a click that arrives after the
        // window is gone finds it empty and does nothing.
        Ref<RecoveryDoorWindow> self(window);
        window.AddSubscription(rubies.OnClick.Subscribe([self] {
            if (self) self->OnClickRubies();
        }));
        window.AddSubscription(ads.OnClick.Subscribe([self] {
            if (self) self->OnClickAds();
        }));
        window.AddSubscription(cross.OnClick.Subscribe([self] {
            if (self) self->CloseWithWreck();
        }));
    }};

void RecoveryDoorWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IStaticDataService>(), container.Resolve<IAdsService>(),
              container.Resolve<IStatsService>());
}

void RecoveryDoorWindow::Construct(std::shared_ptr<IStaticDataService> staticDataService,
                                   std::shared_ptr<IAdsService> adsService,
                                   std::shared_ptr<IStatsService> statsService) {
    _staticDataService = std::move(staticDataService);
    _adsService = std::move(adsService);
    _statsService = std::move(statsService);
}

void RecoveryDoorWindow::Run(Door& door) {
    _door = &door;
    if (Text* price = _textPriceRubies.Get()) price->SetText(std::to_string(DoorData::PriceRubiesRecovery));
    // Availability is sampled once, when the window opens, so OnClickAds asks the service again
    // before showing an ad.
    if (Button* ads = _buttonRecoveryAds.Get()) ads->SetInteractable(_adsService && _adsService->IsAvailableAds());
    // Every way out must set the scale back to 1, or the match stays frozen; the two close methods
    // and OnDestroy do so.
    Engine::Current().SetTimeScale(0);
    NightAnswers::Ask(*this, [this](NightAnswer answer) { Answer(answer == NightAnswer::Accept); });
}

// A missing window base counts as closing too, so the click and close methods that test this also
// stop acting while the window is being torn down.
bool RecoveryDoorWindow::IsClosing() const {
    WindowBase* window = _windowBase.Get();
    return !window || window->IsClosing();
}

void RecoveryDoorWindow::OnClickRubies() {
    if (IsClosing()) return;
    // The door gets the window along with the request, as this method itself neither compares the
    // balance with the price nor closes anything.
    if (Door* door = _door.Get()) door->TryRecoveryForRubies(*this);
}

void RecoveryDoorWindow::OnClickAds() {
    if (IsClosing() || !_adsService || !_adsService->IsAvailableAds()) return;
    if (Door* door = _door.Get()) _adsService->ShowAdsRecovery(*door, *this);
}

void RecoveryDoorWindow::CloseWithWreck() {
    if (IsClosing()) return;
    Engine::Current().SetTimeScale(1);
    if (WindowBase* window = _windowBase.Get()) window->Close();
    // The wreck comes last, when time already runs and the window is closing, so a call back into
    // this window from the door would stop at the IsClosing guard.
    if (Door* door = _door.Get()) door->Wreck();
}

void RecoveryDoorWindow::CloseWithoutWreck() {
    if (IsClosing()) return;
    Engine::Current().SetTimeScale(1);
    if (WindowBase* window = _windowBase.Get()) window->Close();
}

// Covers a window destroyed without either close method, and allows for the engine itself being
// gone by then.
void RecoveryDoorWindow::OnDestroy() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->SetTimeScale(1);
}

void RecoveryDoorWindow::Answer(bool accept) {
    // The balance is checked before taking the ruby route, so an unattended night that cannot pay
    // goes on to the wreck instead of waiting in the paused window. A balance equal to the price
    // is enough.
    if (accept && _statsService && _statsService->CountRubies() >= DoorData::PriceRubiesRecovery) {
        OnClickRubies();
        return;
    }
    CloseWithWreck();
}

}  // namespace nk
