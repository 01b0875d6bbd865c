/*
 * Runs the wheel of fortune: who may spin, what is drawn, how the wheel turns and when the prize
 * is paid. Free, token and ad spins all end in Spin, which starts a turn or queues one behind the
 * turn in progress. StartSpin draws the sector first and the animation merely lands on it;
 * FinishSpin shows the reward, pays it and starts the next queued turn. The drawing and paying
 * live in a shared WheelFortunePrize, so an ad callback can still pay after the window has gone.
 * OnDestroy pays whatever is still owed.
 */
#include "game/economy/WheelFortune.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/data/BossData.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/data/UserData.h"
#include "game/frame/ExtensionsTime.h"
#include "game/online/IAdsService.h"
#include "game/ui/GameAudio.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kTextTitle = 25;     // "Wheel of fortune"
constexpr int kTextSpin = 163;     // "Spin"
constexpr int kTextFreeSpin = 269;  // "Free spin"
constexpr Vector2 kPanelSize{980, 1560};
constexpr Vector2 kWheelCentre{0, 120};
constexpr float kWheelSize = 760;
// Distance from the wheel's centre to the middle of a sector's content. The content is 240 high,
// so it spans 130 to 370 and stays within the wheel's radius of 380.
constexpr float kSectorRadius = 250;

// Keeps a sector's content upright while the wheel turns under it, so icons and counts read.
class KeepUpright final : public Component {
public:
    // Sets the overall rotation, not the local one, which cancels both the sector's own angle and
    // the turn of the wheel.
    void LateUpdate() override { transform().SetRotation(0); }
};

// The gap between ticks grows by 9 % each time: ticks fall at 0, 0.05, 0.1045, about 0.164 and so
// on until the spin time is reached.
std::shared_ptr<const AudioClip> SpinClip() {
    // a ratchet that slows down as the wheel does
    static const auto clip = [] {
        std::vector<SynthNote> ticks;
        double t = 0, step = 0.05;
        while (t < WheelFortune::SpinSeconds) {
            ticks.push_back({t, 0.02, 1400, 0.18f, SynthWave::Square, 0.001, 0.015});
            t += step;
            step *= 1.09;
        }
        // The extra 0.2 s leaves room for a tick that starts just before the end to ring out.
        return ToneSynth::Render("WheelSpin", WheelFortune::SpinSeconds + 0.2, ticks);
    }();
    return clip;
}

// A uniform draw in [-1, 1], both ends possible, from the cosmetic stream: the jitter only moves
// the picture, never the prize.
float SignedUnit() {
    // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly. Dividing by 2^53 -
    // 1 then reaches both 0 and 1, so the result runs from exactly -1 to exactly 1.
    const uint64_t bits = Random::Cosmetic().NextU64() >> 11;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((uint64_t{1} << 53) - 1) * 2.0 - 1.0);
}
}  // namespace

std::string FormatWheelWait(int64_t seconds) {
    return ExtensionsTime::GetStringWaitFormat(seconds);
}

// ---- the prize ----

WheelFortunePrize::WheelFortunePrize(std::shared_ptr<WheelFortuneData> data,
                                     std::shared_ptr<IStatsService> statsService)
    : _data(std::move(data)), _statsService(std::move(statsService)) {}

// Pays sector number's reward through the stats service. True means it was paid; a bad number, no
// data, no service or an unknown type pays nothing and returns false.
bool WheelFortunePrize::Grant(int number) {
    if (!_data || number < 0 || number >= static_cast<int>(_data->SectorWheelFortuneDatas.size())) {
        Log::Error(Str("wheel: no sector ", number, " to pay"));
        return false;
    }
    const SectorWheelFortuneData& sector = _data->SectorWheelFortuneDatas[static_cast<size_t>(number)];
    if (!_statsService) return false;
    // No default case: a type outside the enumerators drops out of the switch to the error below.
    switch (sector.Type) {
        case SectorWheelFortuneType::Rubies: _statsService->IncCountRubies(sector.Count); return true;
        case SectorWheelFortuneType::Cards: _statsService->IncCountBossCard(sector.TypeBoss, sector.Count); return true;
        case SectorWheelFortuneType::SkipAds: _statsService->IncCountSkipAds(sector.Count); return true;
        case SectorWheelFortuneType::Attempts: _statsService->IncCountAttempt(sector.Count); return true;
    }
    Log::Error(Str("wheel: sector ", number, " has an unknown reward type ", static_cast<int>(sector.Type)));
    return false;
}

// ---- one sector ----

SectorWheelFortune& SectorWheelFortune::Create(GameObject& wheel, int index) {
    auto& pivot = wheel.AddChild("Sector" + std::to_string(index));
    UIBuilder::Place(pivot, {0, 0}, {1, 1});
    pivot.transform().SetLocalRotation(static_cast<float>(index) * WheelFortune::SectorDegrees);
    auto& sector = pivot.AddComponent<SectorWheelFortune>();
    auto& content = pivot.AddChild("Content");
    UIBuilder::Place(content, {0, kSectorRadius}, {200, 240});
    content.AddComponent<KeepUpright>();
    auto& outline = content.AddComponent<Image>("ui_panel_edge", UIBuilder::TitleColor);
    outline.SetRaycastTarget(false);
    // Invisible until ShowOutline fades it in for the winning sector.
    outline.SetAlpha(0);
    sector._outline = &outline;
    // the boss first, so a card sector's card icon is drawn over its corner
    auto& boss = UIBuilder::Icon(content, "IconBoss", "", {0, 40}, {130, 130});
    boss.gameObject().SetActive(false);
    sector._iconBoss = &boss;
    sector._iconImage = &UIBuilder::Icon(content, "IconImage", "", {0, 30}, {120, 120});
    auto& count = UIBuilder::Label(content, "TextCount", "", 54, {0, -75}, {200, 70}, Color::Rgb(255, 255, 255));
    count.SetBold(true);
    sector._textCount = &count;
    return sector;
}

// An empty icon name hides the picture instead of leaving a blank image. The boss picture is
// switched off here, and RunBoss turns it on again.
void SectorWheelFortune::Run(const std::string& icon, int count) {
    if (Image* i = _iconImage.Get()) {
        i->SetSprite(icon);
        i->gameObject().SetActive(!icon.empty());
    }
    if (Image* b = _iconBoss.Get()) b->gameObject().SetActive(false);
    if (Text* t = _textCount.Get()) t->SetText(std::to_string(count));
}

void SectorWheelFortune::RunBoss(const std::string& iconCards, const std::string& iconBoss, int count) {
    // Has to come first: Run hides the boss picture, so calling it later would undo the lines
    // below.
    Run(iconCards, count);
    // the card sits small in the corner of the boss's picture
    if (Image* i = _iconImage.Get()) UIBuilder::Place(i->gameObject(), {58, -10}, {72, 72});
    if (Image* b = _iconBoss.Get()) {
        b->SetSprite(iconBoss);
        // With no boss picture known, only the card shows, still small and in its corner.
        b->gameObject().SetActive(!iconBoss.empty());
    }
}

void SectorWheelFortune::ShowOutline() {
    if (Image* o = _outline.Get()) Tweens::Fade(*o, 1, OutlineSeconds);
}

void SectorWheelFortune::HideOutline() {
    if (Image* o = _outline.Get()) Tweens::Fade(*o, 0, OutlineSeconds);
}

// ---- the window ----

const TemplateRegistration WheelFortune::_template{TemplatePath, [](GameObject& root) {
    auto& windowBase = UIBuilder::WindowRoot(root);
    auto& window = root.AddComponent<WheelFortune>();
    window._windowBase = &windowBase;
    UIBuilder::AddBackdrop(root);
    auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
    UIBuilder::TranslatedLabel(panel, "TextTitle", kTextTitle, 76, {0, 680}, {700, 120});
    auto& wheel = panel.AddChild("Wheel");
    UIBuilder::Place(wheel, kWheelCentre, {kWheelSize, kWheelSize});
    auto& disk = wheel.AddComponent<Image>("wheel_disk");
    disk.SetRaycastTarget(false);
    window._wheel = &wheel;
    UIBuilder::Icon(panel, "Pointer", "arrow_room", {kWheelCentre.x, kWheelCentre.y + kWheelSize / 2 + 10},
                    {120, 120});

    // Shares its place with the paid group below; CheckAvailable shows one and hides the other.
    auto& free = UIBuilder::TextButton(panel, "ButtonFreeSpin", "", kTextFreeSpin, {0, -420}, {560, 150});
    window._buttonFreeSpin = &free;
    auto& paid = panel.AddChild("ButtonsPaidGroupSpin");
    UIBuilder::Place(paid, {0, -420}, {900, 150});
    auto& skipAds = UIBuilder::TextButton(paid, "ButtonSkipAdsSpin", "", kTextSpin, {-220, 0}, {400, 150},
                                          UIBuilder::NeutralColor);
    UIBuilder::Icon(skipAds.gameObject(), "IconSkipAds", "icon_skip_ads", {-130, 0}, {96, 96});
    window._skipAdsSpinButton = &skipAds;
    auto& ads = UIBuilder::TextButton(paid, "ButtonAdsSpin", "", kTextSpin, {220, 0}, {400, 150});
    UIBuilder::Icon(ads.gameObject(), "IconAds", "icon_ads", {-130, 0}, {96, 96});
    window._adsSpinButton = &ads;
    auto& timer = UIBuilder::Label(paid, "TimerAdsSpin", "", 46, {220, -120}, {400, 70});
    timer.gameObject().SetActive(false);
    window._timerAdsSpin = &timer;
    // Both groups would overlap if this one started visible; the first CheckAvailable decides.
    paid.SetActive(false);
    window._buttonsPaidGroupSpin = &paid;

    auto& cross = UIBuilder::CloseButton(panel, kPanelSize);
    Ref<WindowBase> close(windowBase);
    window.AddSubscription(cross.OnClick.Subscribe([close] {
        if (close && !close->IsClosing()) close->Close();
    }));

    // over everything, the close button included, while the wheel turns
    auto& block = root.AddChild("BlockPanel");
    block.AddComponent<RectTransform>().Stretch();
    // Fully transparent, but still an image that catches taps, which is all it is for.
    block.AddComponent<Image>(std::string(), Color::Rgb(0, 0, 0, 0));
    block.SetActive(false);
    window._blockPanel = &block;

    auto& sound = root.AddComponent<AudioSource>();
    sound.SetOutputMixer(GameAudio::MixerSounds());
    window._soundSpin = &sound;
}};

// Ads and static data are optional, and the code below copes with their absence; the other
// services are required. The wheel's table comes from the container when it is registered there,
// else from its asset.
void WheelFortune::InjectFrom(Container& container) {
    auto data = container.TryResolve<WheelFortuneData>();
    if (!data) data = WheelFortuneData::Load();
    Construct(container.Resolve<IUIFactoryService>(), container.Resolve<IStatsService>(),
              container.TryResolve<IAdsService>(), container.TryResolve<IStaticDataService>(),
              container.Resolve<ILoadSaveService>(), container.Resolve<IGlobalTimeService>(), std::move(data));
}

void WheelFortune::Construct(std::shared_ptr<IUIFactoryService> uiFactoryService,
                             std::shared_ptr<IStatsService> statsService, std::shared_ptr<IAdsService> adsService,
                             std::shared_ptr<IStaticDataService> staticDataService,
                             std::shared_ptr<ILoadSaveService> loadSaveService,
                             std::shared_ptr<IGlobalTimeService> globalTimeService,
                             std::shared_ptr<WheelFortuneData> wheelFortuneData) {
    _uiFactoryService = std::move(uiFactoryService);
    _statsService = std::move(statsService);
    _adsService = std::move(adsService);
    _staticDataService = std::move(staticDataService);
    _loadSaveService = std::move(loadSaveService);
    _globalTimeService = std::move(globalTimeService);
    _wheelFortuneData = std::move(wheelFortuneData);
    // Built from the members, not the parameters, which have been moved from by now. The prize
    // shares the table with the window, so balance changes applied later reach it too.
    _prize = std::make_shared<WheelFortunePrize>(_wheelFortuneData, _statsService);
}

void WheelFortune::Run() {
    // the factory runs a window once; a second run would double the sectors and the handlers
    if (_ran || !_wheelFortuneData || !_statsService || !_loadSaveService || !_globalTimeService) return;
    _ran = true;
    // The order matters: the balance table may change chances, types and counts, and both the
    // weights and the sector views are read from the result.
    ApplyBalanceTable();
    InitWeightedChance();
    if (GameObject* wheel = _wheel.Get()) {
        const auto& data = *_wheelFortuneData;
        for (int i = 0; i < static_cast<int>(data.SectorWheelFortuneDatas.size()); ++i) {
            const SectorWheelFortuneData& sector = data.SectorWheelFortuneDatas[static_cast<size_t>(i)];
            // The loop index is at once the sector's place on the wheel, its index in
            // _currentSectors and the number the picker draws. The three must stay in step, or the
            // wheel would stop at one prize and pay another.
            auto& view = SectorWheelFortune::Create(*wheel, i);
            if (sector.Type == SectorWheelFortuneType::Cards) {
                std::string boss;
                if (_staticDataService && _staticDataService->BossData())
                    boss = _staticDataService->BossData()->GetDisplayData(sector.TypeBoss).IconAll;
                view.RunBoss(data.GetIconByType(sector.Type), boss, sector.Count);
            } else {
                view.Run(data.GetIconByType(sector.Type), sector.Count);
            }
            _currentSectors.emplace_back(view);
        }
    }
    if (Button* b = _skipAdsSpinButton.Get())
        AddSubscription(b->OnClick.Subscribe([this] { OnClickSkipAdsSpinButton(); }));
    if (Button* b = _adsSpinButton.Get()) {
        // Whether ads exist at all is asked once, here, and hides the button for good; whether one
        // is ready now is asked again in every CheckAvailable.
        b->gameObject().SetActive(_adsService && _adsService->IsAvailableAds());
        AddSubscription(b->OnClick.Subscribe([this] { OnClickAdsSpinButton(); }));
    }
    if (Button* b = _buttonFreeSpin.Get()) AddSubscription(b->OnClick.Subscribe([this] { FreeSpin(); }));
    // Sets the first state from the current count; the subscription takes care of later changes.
    UpdateSkipAdsSpinButton(_statsService->CountSkipAds());
    AddSubscription(_statsService->CountSkipAdsChanged.Subscribe([this](int count) { UpdateSkipAdsSpinButton(count); }));
    // Called directly as well, so the right buttons show at once and not only after the first
    // second.
    CheckAvailable();
    _everySecondSub = Rx::Interval(1.0).Subscribe([this] { CheckAvailable(); });
}

void WheelFortune::ApplyBalanceTable() {
    if (!_staticDataService || !_wheelFortuneData) return;
    // the table in use: the downloaded copy once it is there, else the built-in one
    StringGrid grid(static_cast<size_t>(WheelFortuneData::kFirstBalanceRow + WheelFortuneData::kCountSectors));
    for (int i = 0; i < WheelFortuneData::kCountSectors; ++i) {
        auto& row = grid[static_cast<size_t>(WheelFortuneData::kFirstBalanceRow + i)];
        try {
            // The three cells are read in order, so a failure at column 2 leaves columns 0 and 1
            // in the row. The try sits inside the row loop, so the remaining rows are still read.
            for (int column = 0; column < 3; ++column)
                row.push_back(_staticDataService->GetDataOtherBalance(WheelFortuneData::kFirstBalanceRow + i, column));
        } catch (const std::exception&) {
            // a short row keeps what it has; SetCloudData keeps the sector when that is too little
        }
    }
    _wheelFortuneData->SetCloudData(grid);
}

// Loads each sector's chance into the picker under the sector's own index. Old weights are cleared
// first, and the adjusted weights are worked out once, after the last one is in. Calls that change
// chances must be followed by this one, or draws keep using the old weights.
void WheelFortune::InitWeightedChance() {
    if (!_prize) return;
    auto& picker = _prize->Picker();
    picker.ClearWeights();
    const auto& sectors = _wheelFortuneData->SectorWheelFortuneDatas;
    for (int i = 0; i < static_cast<int>(sectors.size()); ++i)
        picker.AddOrUpdateWeight(i, sectors[static_cast<size_t>(i)].Chance);
    picker.CalculateAdjustedWeights();
}

// Without its services the answer is no, so callers need no checks of their own before asking.
bool WheelFortune::IsFreeSpinDue() const {
    if (!_globalTimeService || !_loadSaveService) return false;
    return IsFreeSpinDue(_loadSaveService->UserData().WheelFortuneSpinData, *_globalTimeService);
}

// Needs the loaded time, a day of the year other than the last one collected, and a later calendar
// day than the last spin.
bool WheelFortune::IsFreeSpinDue(const WheelFortuneSpinData& spins, const IGlobalTimeService& globalTimeService) {
    if (!globalTimeService.IsCompleteLoaded()) return false;
    const int64_t now = globalTimeService.GetCurrentTotalSeconds();
    if (spins.LastDayYearCollected == DateTime::FromTotalSeconds(now).DayOfYear()) return false;
    // a clock set back to an earlier day would otherwise give that day's spin a second time
    return spins.LastSecondCollected <= 0 ||
           now / DateTime::kSecondsPerDay > spins.LastSecondCollected / DateTime::kSecondsPerDay;
}

// Brings the buttons in line with the day and the ad status. It runs every second and at the start
// of each turn, so it only sets states and is free to repeat.
void WheelFortune::CheckAvailable() {
    if (!_loadSaveService || !_globalTimeService) return;
    const int today = _globalTimeService->GetCurrentDateTime().DayOfYear();
    // Only the day of the year picks the group; IsFreeSpinDue then decides whether the free button
    // can be pressed. With the clock set back a day, the button therefore shows but stays
    // disabled.
    const bool freeDay = _loadSaveService->UserData().WheelFortuneSpinData.LastDayYearCollected != today;
    if (freeDay) {
        if (Button* b = _buttonFreeSpin.Get()) {
            b->gameObject().SetActive(true);
            // without the network time the day is not known: the free spin waits for it
            b->SetInteractable(IsFreeSpinDue());
        }
        if (GameObject* g = _buttonsPaidGroupSpin.Get()) g->SetActive(false);
        if (Text* t = _timerAdsSpin.Get()) t->gameObject().SetActive(false);
        return;
    }
    if (Button* b = _buttonFreeSpin.Get()) b->gameObject().SetActive(false);
    if (GameObject* g = _buttonsPaidGroupSpin.Get()) g->SetActive(true);
    const bool adReady = _adsService && _adsService->GetStatusAvailableWheelFortuneAds();
    if (Button* b = _adsSpinButton.Get()) b->SetInteractable(adReady);
    if (Text* t = _timerAdsSpin.Get()) {
        // Zero means nothing to wait for, either because an ad is ready or because there are no
        // ads, and it hides the timer.
        const int64_t wait = adReady || !_adsService ? 0 : _adsService->GetLastTimeToAvailableWheelFortuneAds();
        t->gameObject().SetActive(wait > 0);
        if (wait > 0) t->SetText(FormatWheelWait(wait));
    }
}

// False before Run has done its work and from the moment the window starts to close, even though
// the object still exists.
bool WheelFortune::IsOpen() const {
    const WindowBase* window = _windowBase.Get();
    return _ran && window && !window->IsClosing();
}

void WheelFortune::FreeSpin() {
    // a second tap finds today's spin taken
    if (!IsOpen() || _spinning || !IsFreeSpinDue()) return;
    // A reference into the live user data, so the writes below are what Save stores.
    auto& spins = _loadSaveService->UserData().WheelFortuneSpinData;
    const int64_t now = _globalTimeService->GetCurrentTotalSeconds();
    spins.LastDayYearCollected = DateTime::FromTotalSeconds(now).DayOfYear();
    spins.CountCollectingOfDay = 1;
    // the day of the last spin, so a clock set back cannot offer this day again
    spins.LastSecondCollected = now;
    // Saved before the wheel turns, so leaving the game during the turn does not bring the free
    // spin back.
    _loadSaveService->Save();
    Spin();
    // With the day now marked as collected, the CheckAvailable inside Spin may just have shown the
    // ad timer. It is hidden again until the next check, at most a second later.
    if (Text* t = _timerAdsSpin.Get()) t->gameObject().SetActive(false);
}

void WheelFortune::OnClickSkipAdsSpinButton() {
    // with no token, or while the wheel turns, nothing is spent
    if (!IsOpen() || _spinning || !_statsService || _statsService->CountSkipAds() < 1) return;
    // The token goes before the turn starts; from here on the spin is owed, and FinishSpin or
    // OnDestroy pays it.
    _statsService->IncCountSkipAds(-1);
    Spin();
}

// Asks for an ad and does not spin by itself; the turn comes from the function SpinAfterAds
// returns.
void WheelFortune::OnClickAdsSpinButton() {
    if (!IsOpen() || _spinning || !_adsService || _adsRequested) return;
    if (!_adsService->GetStatusAvailableWheelFortuneAds()) return;
    // a second tap while the first ad is starting would ask for a second ad
    _adsRequested = true;
    Engine& engine = Engine::Current();
    // Timed on the unscaled clock, so a slowed or paused game time does not keep the button
    // locked. The guard lifts after its delay whether or not the ad was shown.
    engine.RealTimers().Schedule(*this, engine.UnscaledTimeMicros() + SecondsToMicros(AdsTapGuardSeconds),
                                 [this] { _adsRequested = false; });
    _adsService->ShowAdsWheelSpin(*this);
}

// Makes the function that honours a watched ad. It can run at a time when the window is closing or
// gone, so it holds a Ref to the window, which may come back null, and shares ownership of the
// prize.
std::function<void()> WheelFortune::SpinAfterAds() {
    return [wheel = Ref<WheelFortune>(*this), prize = _prize] {
        if (WheelFortune* w = wheel.Get(); w && w->IsOpen()) {
            // If a turn is already running, Spin queues this one.
            w->Spin();
            return;
        }
        // No wheel left to turn: draw and pay straight away, without the reward window.
        if (prize) prize->Grant(prize->Draw());
    };
}

void WheelFortune::UpdateSkipAdsSpinButton(int countSkipAds) {
    if (Button* b = _skipAdsSpinButton.Get()) b->SetInteractable(countSkipAds >= 1);
}

// The common way in for all paid and free spins. Callers have already taken the payment, so a spin
// arriving during a turn is counted, not dropped.
void WheelFortune::Spin() {
    if (!_prize) return;
    if (_spinning) {
        // one turn at a time: a spin paid for meanwhile follows this one
        ++_queuedSpins;
        return;
    }
    StartSpin();
}

// Runs one turn. Call it only when no turn is in progress and the prize exists.
void WheelFortune::StartSpin() {
    CheckAvailable();
    if (AudioSource* s = _soundSpin.Get()) {
        s->SetClip(SpinClip());
        s->Play();
    }
    // The prize is settled here, before anything moves; the rest only acts it out.
    const int next = _prize->Draw();
    // The cast cuts toward zero, so the jitter is a whole number of degrees and small draws give
    // none.
    const int jitter = static_cast<int>(SignedUnit() * JitterDegrees);
    _spinning = true;
    // Remembered so that OnDestroy can pay this sector if the window goes before the wheel stops.
    _currentNext = next;
    if (GameObject* b = _blockPanel.Get()) b->SetActive(true);
    GameObject* wheel = _wheel.Get();
    // Nothing to animate, but the spin still has to be paid.
    if (!wheel) {
        FinishSpin(next);
        return;
    }
    // Sector n was placed n * SectorDegrees round the wheel, so turning back by the same amount
    // brings it under the pointer: sector 2 needs -2 * SectorDegrees. The full turns must be a
    // multiple of 360, or the wheel would stop on a different sector from the one paid.
    const float angle = static_cast<float>(-jitter) - SectorDegrees * static_cast<float>(next) - FullTurnsDegrees;
    Ref<SectorWheelFortune> sector;
    // Stays empty when there is no view for the number, and the callbacks below then skip the
    // outline.
    if (next >= 0 && next < static_cast<int>(_currentSectors.size())) sector = _currentSectors[static_cast<size_t>(next)];
    _sequence = Tweens::CreateSequence();
    // Turn with a long slow finish, light the winning sector, hold for a moment, then dim it and
    // finish the turn.
    _sequence
        .Append(Tweens::LocalRotate(wheel->transform(), angle, SpinSeconds, RotateMode::FastBeyond360)
                    .SetEase(Ease::OutExpo))
        .AppendCallback(*this, [sector] {
            if (SectorWheelFortune* s = sector.Get()) s->ShowOutline();
        })
        .AppendInterval(WaitAfterSpinSeconds)
        .OnComplete(*this, [this, sector, next] {
            if (SectorWheelFortune* s = sector.Get()) s->HideOutline();
            FinishSpin(next);
        });
}

// Ends a turn: reward window, input unblocked, state cleared, prize paid, next queued turn. The
// reward window is only a display, so the payment does not depend on it.
void WheelFortune::FinishSpin(int next) {
    ShowWheelReward(next);
    if (GameObject* b = _blockPanel.Get()) b->SetActive(false);
    // Cleared before Grant, so an OnDestroy that comes later finds this turn settled and does not
    // pay it twice.
    _spinning = false;
    _currentNext = -1;
    _prize->Grant(next);
    if (_queuedSpins > 0) {
        // Taken off the queue before the turn starts, so OnDestroy counts it once, as the current
        // turn and not as a queued one.
        --_queuedSpins;
        StartSpin();
    }
}

// Shows what was won and pays nothing. A closing window or a number outside the table shows
// nothing.
void WheelFortune::ShowWheelReward(int number) {
    if (!_wheelFortuneData || !_uiFactoryService || !IsOpen()) return;
    if (number < 0 || number >= static_cast<int>(_wheelFortuneData->SectorWheelFortuneDatas.size())) return;
    const SectorWheelFortuneData& sector = _wheelFortuneData->GetSectorData(number);
    // Stays empty for rewards other than cards, and for cards when no boss data is available.
    std::string boss;
    if (sector.Type == SectorWheelFortuneType::Cards && _staticDataService && _staticDataService->BossData())
        boss = _staticDataService->BossData()->GetDisplayData(sector.TypeBoss).IconAll;
    _uiFactoryService->ShowWheelFortuneCollectedWindow(_wheelFortuneData->GetIconByType(sector.Type), sector.Count,
                                                       boss);
}

void WheelFortune::OnDestroy() {
    // This subscription is kept in its own member, apart from those given to AddSubscription, so
    // it is ended here.
    _everySecondSub.Dispose();
    if (!_prize) return;
    // a spin paid for is paid, even when the window goes before the wheel stops
    if (_spinning && _currentNext >= 0) _prize->Grant(_currentNext);
    // Queued spins have no sector yet, so each gets its own draw. With a turn running and two
    // queued, three prizes are paid in all.
    for (; _queuedSpins > 0; --_queuedSpins) _prize->Grant(_prize->Draw());
    _spinning = false;
}

}  // namespace nk
