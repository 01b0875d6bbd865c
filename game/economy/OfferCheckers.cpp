/*
 * Two menu components that pass the start of the menu on to the offers service: one asks it to
 * check for an offer window not yet shown, the other has it fill the list of offer lines.
 */
#include "game/economy/OfferCheckers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "game/economy/IOffersService.h"

namespace nk {

void CheckerIsNotShownOffers::InjectFrom(Container& container) {
    Construct(container.Resolve<IOffersService>());
}

void CheckerIsNotShownOffers::Construct(std::shared_ptr<IOffersService> offersService) {
    _offersService = std::move(offersService);
}

void CheckerIsNotShownOffers::Start() {
    if (!_offersService) return;
    _offersService->CheckIsNotShownOffer();
    // The first check covers the menu's start; this one repeats it each time UserCovered is
    // raised.
    AddSubscription(
        _offersService->UserCovered.Subscribe([this] { _offersService->CheckIsNotShownOffer(); }));
}

void CheckerIsNotShownOffers::TestShowOfferContent() {
    if (!_offersService) return;
    // A throwaway config builds the id, so its format stays in GetProductId alone; the default
    // fields give "conversion.offer.1".
    OfferConfig probe;
    probe.Type = _typeOfferTest;
    probe.NumberOfferProduct = _numberOfferTest;
    _offersService->TestActivateShowOffer(probe.GetProductId());
}

void CheckerAvailableOfferLines::InjectFrom(Container& container) {
    Construct(container.Resolve<IOffersService>());
}

void CheckerAvailableOfferLines::Construct(std::shared_ptr<IOffersService> offersService) {
    _offersService = std::move(offersService);
}

void CheckerAvailableOfferLines::SetOfferLineParent(Transform& parent) {
    _offerLineParent = &parent.GetGameObject();
}

void CheckerAvailableOfferLines::Start() {
    if (!_offersService) return;
    GameObject* parent = _offerLineParent.Get();
    // Without a parent set, or once it is gone, the lines go under this component's own object.
    _offersService->InstOffersLines(parent ? parent->transform() : transform());
}

}  // namespace nk
