/*
 * Declares a window component that works on one bottle card, passed in through Run. It holds a Ref
 * to the card next to a BottleData value of its own, and shares ownership of the services that
 * Construct takes. The widget Refs are public, while the card, its data and the services stay
 * private.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/data/BottleData.h"

namespace nk {

// These types appear below only as references or inside Ref and shared_ptr, so naming them is
// enough; BottleData is stored by value and needs its full header.
class BottleMemon;
class Button;
class GameObject;
class IAdapterAnalyticsService;
class IAdsService;
class IMemonsFactoryService;
class IStatsService;
class ITranslateService;
class IUIFactoryService;
class Image;
class Text;

// A waiting bottle: its countdown, opening it now for rubies, and shortening its wait once (by an
// ad, or free before the first bottle is opened).
class BottleMemonWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "BottleMemonWindow";
    static constexpr const char* AdsPlacement = "Reduce_time_waiting_bottle";
    static constexpr int TitleId = 189;
    static constexpr int OpenNowTextId = 184;
    static constexpr int ReduceTextId = 183;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService, std::shared_ptr<IStatsService> statsService,
                   std::shared_ptr<IAdsService> adsService, std::shared_ptr<ITranslateService> translateService,
                   std::shared_ptr<IAdapterAnalyticsService> analyticsService);
    void Run(BottleMemon& bottleMemon);
    void CheckCurrentTime();
    void Close();
    // Returns a reference to the window's own member, so a caller that outlives the window must
    // copy the data.
    const BottleData& GetBottleData() const { return _bottleData; }
    // The stored bottle has not been shortened yet.
    bool IsAvailableReduceTime(const BottleData& bottle) const;

    void OpenNow();
    void ReduceWithAds();
    void ReduceFree();

    Ref<Text> _currentTimerText;
    Ref<Button> _buttonNowOpen;
    Ref<Button> _buttonReduceTime;
    Ref<Text> _priceOpenNowText;
    Ref<Text> _reduceValueTimeText;
    Ref<Image> _bottleImage;
    Ref<GameObject> _iconAds;
    Ref<GameObject> _handTutorial;

private:
    // Static, so one registration serves the whole program rather than one per window.
    static const TemplateRegistration _template;
    int _priceOpenNowCountRuby = 0;
    bool _freeReduction = false;
    Ref<BottleMemon> _bottleMemon;
    // Held by value, so it stays readable even when the Ref to the card is empty.
    BottleData _bottleData;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<ITranslateService> _translateService;
    std::shared_ptr<IAdapterAnalyticsService> _analyticsService;
};

}  // namespace nk
