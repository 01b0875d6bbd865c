/*
 * Offers a fallen boss another life while game time stands still. Run binds the boss, sets up the
 * buttons from the player's counts, pauses, and asks for the unattended answer, which goes through
 * the same click handlers as a tap. A token or an attempt is spent here at once and the boss
 * starts its reincarnation; without a token the ads button turns to the ads service. The two close
 * methods differ only in whether the boss is killed afterwards.
 */
#include "game/match/ui/ReincarnationWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/match/Boss.h"
#include "game/match/NightAnswers.h"
#include "game/online/IAdsService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kWatchAdId = 30;
constexpr int kAttemptsId = 157;
}  // namespace

const TemplateRegistration ReincarnationWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<ReincarnationWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        const Vector2 size{860, 860};
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, size);
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 62, {0, 320}, {740, 100});
        UIBuilder::Icon(panel, "IconBoss", "boss", {0, 130}, {240, 240});
        auto& ads = UIBuilder::TextButton(panel, "ButtonAds", "", kWatchAdId, {0, -110}, {600, 130});
        window._buttonAds = &ads;
        // The token icon and the ad icon share one spot on the button; UpdateButtonAds shows one
        // and hides the other.
        window._iconSkipAds = &UIBuilder::Icon(ads.gameObject(), "IconSkipAds", "icon_skip_ads", {-230, 0}, {90, 90})
                                   .gameObject();
        window._iconAds = &UIBuilder::Icon(ads.gameObject(), "IconAds", "icon_ads", {-230, 0}, {90, 90}).gameObject();
        auto& attempt = UIBuilder::TextButton(panel, "ButtonAttempt", "", kAttemptsId, {0, -270}, {600, 120},
                                              UIBuilder::NeutralColor);
        UIBuilder::Icon(attempt.gameObject(), "IconAttempt", "icon_attempt", {-230, 0}, {80, 80});
        window._buttonAttempt = &attempt;
        auto& cross = UIBuilder::CloseButton(panel, size);
        Ref<ReincarnationWindow> self(window);
        window.AddSubscription(ads.OnClick.Subscribe([self] {
            if (self) self->OnClickButtonAds();
        }));
        window.AddSubscription(attempt.OnClick.Subscribe([self] {
            if (self) self->OnClickButtonAttempt();
        }));
        window.AddSubscription(cross.OnClick.Subscribe([self] {
            if (self) self->CloseWithKill();
        }));
    }};

void ReincarnationWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IStatsService>(), container.Resolve<IAdsService>());
}

void ReincarnationWindow::Construct(std::shared_ptr<IStatsService> statsService,
                                    std::shared_ptr<IAdsService> adsService) {
    _statsService = std::move(statsService);
    _adsService = std::move(adsService);
}

void ReincarnationWindow::Run(Boss& boss) {
    _boss = boss;
    UpdateButtonAds();
    Engine::Current().SetTimeScale(0);
    // The counts are tested before a handler is called, so an accepted answer goes to the ads
    // button only when a token can pay and no ad is started. With 0 tokens and 2 attempts, for
    // example, the attempt button is used.
    NightAnswers::Ask(*this, [this](NightAnswer answer) {
        if (answer == NightAnswer::Accept && _statsService) {
            if (_statsService->CountSkipAds() > 0) return OnClickButtonAds();
            if (_statsService->CountAttempt() > 0) return OnClickButtonAttempt();
        }
        // Reached on a decline, without a stats service, or when both counts are 0; it ends the
        // pause in each case.
        CloseWithKill();
    });
}

// Without a stats service this shows the ad icon and disables the attempt button. It runs once
// from Run, so a count that changes while the window is open needs another call to show.
void ReincarnationWindow::UpdateButtonAds() {
    const bool token = _statsService && _statsService->CountSkipAds() > 0;
    if (GameObject* icon = _iconSkipAds.Get()) icon->SetActive(token);
    if (GameObject* icon = _iconAds.Get()) icon->SetActive(!token);
    if (Button* attempt = _buttonAttempt.Get()) attempt->SetInteractable(_statsService && _statsService->CountAttempt() > 0);
}

bool ReincarnationWindow::IsClosing() const {
    WindowBase* window = _windowBase.Get();
    return !window || window->IsClosing();
}

// Reads the token count afresh at the tap, so the branch taken follows the current count and not
// the icon drawn earlier.
void ReincarnationWindow::OnClickButtonAds() {
    Boss* boss = _boss.Get();
    if (IsClosing() || !boss || !_statsService) return;
    if (_statsService->CountSkipAds() <= 0) {
        // The window stays open and time stays stopped after this call; the service gets both the
        // boss and the window to carry on with.
        if (_adsService) _adsService->ShowAdsReincarnation(*boss, *this);
        return;
    }
    // The token is spent before the boss starts, and the window closes last. From then on the
    // IsClosing guard keeps a second tap from spending another token.
    _statsService->IncCountSkipAds(-1);
    boss->StartReincarnation();
    CloseWithoutKill();
}

void ReincarnationWindow::OnClickButtonAttempt() {
    Boss* boss = _boss.Get();
    // The count is checked here as well as on the button, because the unattended answer calls this
    // method directly, and a count of 0 must not be lowered.
    if (IsClosing() || !boss || !_statsService || _statsService->CountAttempt() <= 0) return;
    _statsService->IncCountAttempt(-1);
    boss->StartReincarnation();
    CloseWithoutKill();
}

void ReincarnationWindow::CloseWithKill() {
    // Without this guard, a tap on the cross during the closing animation could kill a boss that
    // has just been given another life.
    if (IsClosing()) return;
    Engine::Current().SetTimeScale(1);
    if (WindowBase* window = _windowBase.Get()) window->Close();
    if (Boss* boss = _boss.Get()) boss->KillBoss();
}

void ReincarnationWindow::CloseWithoutKill() {
    if (IsClosing()) return;
    Engine::Current().SetTimeScale(1);
    if (WindowBase* window = _windowBase.Get()) window->Close();
}

bool ReincarnationWindow::IsSkipAdsIconShown() const {
    GameObject* icon = _iconSkipAds.Get();
    return icon && icon->ActiveSelf();
}

// Restores time for a window destroyed without a close call; after an ordinary close it only
// writes the same 1 again.
void ReincarnationWindow::OnDestroy() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->SetTimeScale(1);
}

}  // namespace nk
