#pragma once
#include <string>
#include <vector>

#include "game/data/OfferUserData.h"

namespace nk {

// Timed offers.
struct OffersGroupUserData {
    std::vector<OfferUserData> OffersUserData;
    bool UserIsCovered = false;
    int NumberDayOfYearFisrtStartGame = 0;

    // The first offer of that product, or null. Do not keep the pointer across a load.
    OfferUserData* GetOfferData(const std::string& productId) {
        for (auto& offer : OffersUserData)
            if (offer.ProductId == productId) return &offer;
        return nullptr;
    }
    bool operator==(const OffersGroupUserData&) const = default;
};

}  // namespace nk
