#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"

namespace nk {

class IAdsService;

// Starts the ad SDK (the first one that starts does); once it is up, the ads service checks for a
// new player's first run.
class InitAdsMediation final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IAdsService> adsService) { _adsService = std::move(adsService); }
    void Start() override;

private:
    std::shared_ptr<IAdsService> _adsService;
};

// An interstitial when its scene starts: never on the run's first such start, nor on the start
// that follows a watched win/lose ad, nor after the no-ads purchase.
class InterstitialAdsMediation final : public Component, public Injectable {
public:
    static constexpr double kDelaySeconds = 0.5;
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IAdsService> adsService) { _adsService = std::move(adsService); }
    void Start() override;

private:
    std::shared_ptr<IAdsService> _adsService;
};

// Shows or hides the banner when its scene starts; a new player's first run waits until 180 s of
// play have passed.
class AdsMediationBanner final : public Component, public Injectable {
public:
    static constexpr double kFirstRunDelaySeconds = 180;
    bool EnableBanner = true;
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IAdsService> adsService) { _adsService = std::move(adsService); }
    void Start() override;

private:
    std::shared_ptr<IAdsService> _adsService;
};

}  // namespace nk
