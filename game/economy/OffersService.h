/*
 * Declares the offers service, which keeps its lasting state in the save and only its listening
 * state in members. Initialize has to run before a trigger can start an offer. The subscriptions,
 * the set of waiting products and the lifetime belong to this object and end with it, while the
 * other services are shared.
 */
#pragma once
#include <map>
#include <set>
#include <memory>
#include <string>

#include "engine/core/Owner.h"
#include "engine/core/Subscription.h"
#include "engine/di/Container.h"
#include "game/economy/IOffersService.h"
#include "game/economy/OfferConfig.h"

namespace nk {

class IAdapterAnalyticsService;
class IGlobalTimeService;
class ILoadSaveService;
class IShopService;
class IUIFactoryService;
struct OfferUserData;

class OffersService final : public IOffersService, public IInitializable {
public:
    OffersService(std::shared_ptr<OffersServiceData> data, std::shared_ptr<IShopService> shopService,
                  Container& container, std::shared_ptr<ILoadSaveService> loadSaveService,
                  std::shared_ptr<IGlobalTimeService> globalTimeService,
                  std::shared_ptr<IUIFactoryService> uiFactoryService,
                  std::shared_ptr<IAdapterAnalyticsService> analyticsService);
    ~OffersService() override;

    // Hooks every offer not yet activated in this save.
    void Initialize() override;

    std::shared_ptr<OfferConfig> GetOfferConfigByProductId(const std::string& productId) const override;
    void ShowWindowOffer(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) override;
    OfferContent* InstOfferContent(std::shared_ptr<OfferConfig> offerConfig, Transform& parent,
                                   int64_t timeActivated) override;
    void InstOffersLines(Transform& offerLineParent) override;
    bool IsAvailableOffer(const std::string& productId) const override;
    void ApplyOffer(const OfferConfig& offerConfig) override;
    void CheckIsNotShownOffer() override;
    void TestActivateShowOffer(const std::string& productId) override;
    // Const for callers, yet each call may move _latestNow forward.
    int64_t Now() const override;

    // Safe to dereference, because the constructor puts an empty set in place of null data.
    const OffersServiceData& Data() const { return *_data; }

private:
    // Reached from a config's trigger, and again from the clock's callback when the trigger came
    // too early.
    void OnActivated(const std::shared_ptr<OfferConfig>& config, TypeOffer type);

    std::shared_ptr<OffersServiceData> _data;
    std::shared_ptr<IShopService> _shopService;
    // Held by reference, so the container must outlive the service. Configs receive it when they
    // are hooked and when a purchase is applied.
    Container& _container;
    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<IGlobalTimeService> _globalTimeService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IAdapterAnalyticsService> _analyticsService;
    // Keyed by product id. An entry lives from Initialize until the offer's record is written, or
    // until the service is destroyed.
    std::map<std::string, Subscription> _activations;
    // Offers triggered before the network clock had its time, waiting for it.
    std::set<std::string> _waitingForTime;
    // Handed to the clock service along with each waiting callback, which captures this, to tie
    // the callback to the life of the service.
    Lifetime _lifetime;
    // The latest instant seen: a clock set back never lengthens a running offer.
    mutable int64_t _latestNow = 0;
};

}  // namespace nk
