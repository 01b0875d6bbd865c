#pragma once

namespace nk {
// The shop's one-time offers; the last three are the memon packs.
enum class OfferType {
    DayOffer = 0,
    WithoutAds = 1,
    AnimePumpkin1 = 100,
    AnimePumpkin2 = 101,
    AnimePumpkin3 = 102
};
}  // namespace nk
