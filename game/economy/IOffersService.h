#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace nk {

class OfferConfig;
class OfferContent;
class Transform;

// Timed real-money offers: activation on their triggers, their window and menu lines, their
// purchase. Times are seconds since 0001-01-01 on the network-corrected clock.
class IOffersService {
public:
    static constexpr const char* OfferWindowPath = "OfferWindow";
    static constexpr const char* OfferLine = "OfferLine";
    static constexpr const char* NameEventShownOfferWindow = "ShownOfferWindow";
    static constexpr const char* NameEventPurchaseOffer = "PurchaseOffer";
    static constexpr const char* NameParameterEventProductId = "productID";

    virtual ~IOffersService() = default;

    virtual std::shared_ptr<OfferConfig> GetOfferConfigByProductId(const std::string& productId) const = 0;
    virtual void ShowWindowOffer(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) = 0;
    virtual OfferContent* InstOfferContent(std::shared_ptr<OfferConfig> offerConfig, Transform& parent,
                                           int64_t timeActivated) = 0;
    virtual void InstOffersLines(Transform& offerLineParent) = 0;
    virtual bool IsAvailableOffer(const std::string& productId) const = 0;
    virtual void ApplyOffer(const OfferConfig& offerConfig) = 0;
    virtual void CheckIsNotShownOffer() = 0;
    virtual void TestActivateShowOffer(const std::string& productId) = 0;
    // The clock the offers run on; it never goes back below an instant it has already shown.
    virtual int64_t Now() const = 0;

    Event<> UserCovered;
    Event<> AnyOfferActivated;
};

}  // namespace nk
