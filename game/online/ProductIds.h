/*
 * Holds the store's product ids as compile-time strings and gathers them into one list that can be
 * handed to the purchase manager when the store is initialised. Naming an id through its constant
 * keeps registration and purchase on the same spelling.
 */
#pragma once
#include <string>
#include <vector>

namespace nk {

// The store's product ids, in the order they are registered.
namespace ProductIds {
inline constexpr const char* Ruby1 = "ruby.1";
inline constexpr const char* Ruby2 = "ruby.2";
inline constexpr const char* Ruby3 = "ruby.3";
inline constexpr const char* Ruby4 = "ruby.4";
inline constexpr const char* Ruby5 = "ruby.5";
inline constexpr const char* OfferDay1 = "offer.day.1";
inline constexpr const char* OfferNoads1 = "offer.noads.1";
inline constexpr const char* ExtraMemon = "extra.memons";
inline constexpr const char* ConversionOffer1 = "conversion.offer.1";
inline constexpr const char* ConversionOffer2 = "conversion.offer.2";
inline constexpr const char* ConversionOffer3 = "conversion.offer.3";
inline constexpr const char* ConversionOffer4 = "conversion.offer.4";
inline constexpr const char* ConversionOffer5 = "conversion.offer.5";
inline constexpr const char* ConversionOffer6 = "conversion.offer.6";
inline constexpr const char* ConversionOffer7 = "conversion.offer.7";
inline constexpr const char* ProgressiveOffer1 = "progressive.offer.1";

// Builds a new vector on each call, so a caller may change its copy freely. A constant added above
// must be added here too: an id absent from the registered list gives a null product in
// MyPurchaseManager::GetProduct.
inline std::vector<std::string> All() {
    return {Ruby1,
            Ruby2,
            Ruby3,
            Ruby4,
            Ruby5,
            OfferDay1,
            OfferNoads1,
            ExtraMemon,
            ConversionOffer1,
            ConversionOffer2,
            ConversionOffer3,
            ConversionOffer4,
            ConversionOffer5,
            ConversionOffer6,
            ConversionOffer7,
            ProgressiveOffer1};
}
}  // namespace ProductIds

}  // namespace nk
