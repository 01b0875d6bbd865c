/*
 * Spawns gifts one after another on a timed schedule, moves them across the screen and reacts to
 * the tap. Injection copies the schedule, StartSpawnGift subscribes Step to the updates, and Step
 * spawns the next gift once its time has come and no other gift is present. A tap opens the gift's
 * window, then raises Clicked, on which the area frees the slot and adds the time the gift was out
 * to a running delay. The area must be injected before it is started, as an empty schedule ends at
 * the first step.
 */
#include "game/match/ui/FlyingGiftArea.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/FlyingGiftsData.h"
#include "game/data/IStaticDataService.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

namespace {
constexpr Vector2 kGiftSize{130, 130};
}

// ---- the gift

const TemplateRegistration FlyingGift::_template{TemplatePath, [](GameObject& root) {
    root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, kGiftSize);
    root.AddComponent<Image>("flying_gift");
    root.AddComponent<Button>();  // the look of a button; the gift's own handler takes the tap
    root.AddComponent<FlyingGift>();
}};

void FlyingGift::Run(const FlyingGiftData& data, std::shared_ptr<IAdsService> adsService,
                     std::shared_ptr<IUIFactoryService> uiFactoryService, Vector2 endPos) {
    _flyingGiftData = data;
    _adsService = std::move(adsService);
    _uiFactoryService = std::move(uiFactoryService);
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    _startPos = rect->AnchoredPosition();
    Ref<RectTransform> target(rect);
    // The tween may outlive the rect, so both closures test the Ref first.
    auto get = [target] { return target ? target->AnchoredPosition() : Vector2{}; };
    auto set = [target](Vector2 p) {
        if (target) target->SetAnchoredPosition(p);
    };
    // Measured from the start, not from the end of the first leg: a gift that flew from (300,
    // 1000) to (-300, -600) then shuttles between there and (300, 600).
    const Vector2 shuttleEnd = _startPos + Vector2{0, -1} * 400.0f;
    Tweens::To(*this, get, set, endPos, FlightSeconds)
        .SetEase(Ease::Linear)
        .OnComplete(*this, [this, get, set, shuttleEnd] {
            // then back and forth until it is tapped
            Tweens::To(*this, get, set, shuttleEnd, FlightSeconds).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        });
}

void FlyingGift::OnPointerClick(PointerEventData&) {
    // One gift opens one window, however many taps arrive before the object is gone.
    if (_taken) return;
    _taken = true;
    if (_uiFactoryService) _uiFactoryService->CreateWindowFlyingGift(_flyingGiftData);
    // Raised before Destroy, so the subscriber still gets a live gift.
    Clicked.Raise(*this);
    Destroy(&gameObject());
}

// ---- the area

const TemplateRegistration FlyingGiftArea::_template{TemplatePath, [](GameObject& root) {
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<FlyingGiftArea>();
}};

void FlyingGiftArea::InjectFrom(Container& container) {
    Construct(container.Resolve<IAdsService>(), container.Resolve<IUIFactoryService>(),
              container.Resolve<IStaticDataService>());
}

void FlyingGiftArea::Construct(std::shared_ptr<IAdsService> adsService,
                               std::shared_ptr<IUIFactoryService> uiFactoryService,
                               std::shared_ptr<IStaticDataService> staticDataService) {
    _adsService = std::move(adsService);
    _uiFactoryService = std::move(uiFactoryService);
    _staticDataService = std::move(staticDataService);
    _flyingGiftsData.clear();
    if (_staticDataService)
        if (auto gifts = _staticDataService->FlyingGiftsData()) _flyingGiftsData = gifts->FlyingGiftDatas;
}

float FlyingGiftArea::Now() {
    // The division runs in double because a float holds all whole numbers exactly only up to
    // 16,777,216, which is under 17 seconds of microseconds.
    return static_cast<float>(static_cast<double>(Engine::Current().TimeMicros()) / 1e6);
}

void FlyingGiftArea::StartSpawnGift() {
    _startTime = Now();
    _index = 0;
    _started = true;
    // Drops an earlier subscription, so a second start does not run Step twice per update.
    _subEveryUpdate.Dispose();
    _subEveryUpdate = Rx::EveryUpdate().Subscribe([this](const int64_t&) { Step(); });
}

void FlyingGiftArea::Step() {
    // the end first: an empty schedule spawns nothing
    if (_index >= _flyingGiftsData.size()) {
        _subEveryUpdate.Dispose();
        return;
    }
    const FlyingGiftData& data = _flyingGiftsData[_index];
    const float now = Now();
    // With a start at 0 and gifts due at 10 and 30, a first gift tapped at 25 was out for 15
    // seconds, so the second comes at 45 instead of 30.
    if (now >= _startTime + static_cast<float>(data.TimeEmergence) + _commutativeTimeWaiting && !_currentFlyingGift) {
        FlyingGift* gift = SpawnFlyingGift(data);
        _currentFlyingGift = gift;
        _timeSpawnCurrentGift = now;
        if (gift) _subClicked = gift->Clicked.Subscribe([this](FlyingGift& clicked) { OnClickedFlyingGift(clicked); });
        // Moves on even when the spawn returned null, so a failed entry is skipped and not tried
        // again.
        ++_index;
    }
    if (_index >= _flyingGiftsData.size()) _subEveryUpdate.Dispose();
}

FlyingGift* FlyingGiftArea::SpawnFlyingGift(const FlyingGiftData& data) {
    GameObject* object = Resources::Instantiate(FlyingGift::TemplatePath, &transform());
    auto* gift = object->GetComponent<FlyingGift>();
    if (!gift) return nullptr;
    const int x = Random::Range(-400, 400);
    if (auto* rect = object->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({static_cast<float>(x), static_cast<float>(_posY)});
    gift->Run(data, _adsService, _uiFactoryService, {static_cast<float>(-x), static_cast<float>(400 - _posY)});
    return gift;
}

void FlyingGiftArea::OnClickedFlyingGift(FlyingGift&) {
    _currentFlyingGift.Reset();
    _commutativeTimeWaiting += Now() - _timeSpawnCurrentGift;
    _subClicked.Dispose();
}

}  // namespace nk
