#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "game/economy/OfferConfig.h"

namespace nk {

class IOffersService;
class Transform;

// On the menu: opens the first offer window not seen yet, again after the first purchase.
class CheckerIsNotShownOffers final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IOffersService> offersService);
    void Start() override;
    // Debugging: activates and shows the offer of the test fields.
    void TestShowOfferContent();

    TypeOffer _typeOfferTest = TypeOffer::Conversion;
    int _numberOfferTest = 1;

private:
    std::shared_ptr<IOffersService> _offersService;
};

// On the menu: fills the list of offers on sale once, when the menu starts.
class CheckerAvailableOfferLines final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IOffersService> offersService);
    void SetOfferLineParent(Transform& parent);
    void Start() override;

private:
    std::shared_ptr<IOffersService> _offersService;
    Ref<GameObject> _offerLineParent;
};

}  // namespace nk
