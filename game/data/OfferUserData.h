/*
 * Holds the state of one offer, which OffersGroupUserData finds by its ProductId.
 */
#pragma once
#include <cstdint>
#include <string>

namespace nk {

struct OfferUserData {
    std::string ProductId;
    bool IsShown = false;
    int64_t TimeActivated = 0;
    bool Purchased = false;
    bool operator==(const OfferUserData&) const = default;
};

}  // namespace nk
