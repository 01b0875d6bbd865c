/*
 * Declares a tappable flying gift and the area that spawns such gifts in turn. The area hands its
 * services and one schedule entry to FlyingGift::Run, then listens to Clicked to learn that the
 * slot is free again. Injection has to fill the schedule before StartSpawnGift, and Step does the
 * timing from then on.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Subscription.h"
#include "engine/ui/IPointerClickHandler.h"
#include "game/data/FlyingGiftData.h"

namespace nk {

class IAdsService;
class IStaticDataService;
class IUIFactoryService;

// A gift floating across the screen; a tap opens its window and takes it away.
class FlyingGift final : public Component, public IPointerClickHandler {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/FlyingGift";
    static constexpr float FlightSeconds = 16;

    // Raised once, from OnPointerClick, while the gift object still exists.
    Event<FlyingGift&> Clicked;

    void Run(const FlyingGiftData& data, std::shared_ptr<IAdsService> adsService,
             std::shared_ptr<IUIFactoryService> uiFactoryService, Vector2 endPos);
    void OnPointerClick(PointerEventData& eventData) override;
    const FlyingGiftData& Data() const { return _flyingGiftData; }

private:
    FlyingGiftData _flyingGiftData;
    Vector2 _startPos;
    bool _taken = false;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    static const TemplateRegistration _template;
};

// Where the night's gifts fly, one at a time, on the schedule of the static data; the time a
// gift waits for its tap pushes every later one back.
class FlyingGiftArea final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "FlyingGiftArea";
    // Start height of a gift; the end height is 400 minus this, so 1000 leads to -600.
    static constexpr int _posY = 1000;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IAdsService> adsService, std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<IStaticDataService> staticDataService);

    void StartSpawnGift();
    FlyingGift* SpawnFlyingGift(const FlyingGiftData& data);
    void OnClickedFlyingGift(FlyingGift& gift);

    FlyingGift* CurrentFlyingGift() const { return _currentFlyingGift.Get(); }
    // True once the last entry has been spawned, even if that gift still waits for its tap; false
    // before the first start.
    bool IsFinished() const { return _started && !_subEveryUpdate.Active(); }
    float CommutativeTimeWaiting() const { return _commutativeTimeWaiting; }

private:
    void Step();
    static float Now();

    std::vector<FlyingGiftData> _flyingGiftsData;
    float _startTime = 0;
    // Next schedule entry to spawn; equal to the size when none is left.
    size_t _index = 0;
    bool _started = false;
    Subscription _subEveryUpdate;
    Subscription _subClicked;
    // While this is set, Step spawns nothing.
    Ref<FlyingGift> _currentFlyingGift;
    // Seconds from spawn to tap, summed over the tapped gifts and added to later due times.
    float _commutativeTimeWaiting = 0;
    float _timeSpawnCurrentGift = 0;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IStaticDataService> _staticDataService;
    static const TemplateRegistration _template;
};

}  // namespace nk
