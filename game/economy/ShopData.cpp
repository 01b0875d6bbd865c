/*
 * Builds the shop's fixed catalogue and looks up ruby prices in it. Default fills the store
 * positions, the two offer cards and both price lists from literals, and GetPrice reads only the
 * survivalist list. A count whose item has a column and whose position has a row is just a
 * starting value: ShopService replaces it from the balance table each time it hands that position
 * out.
 */
#include "game/economy/ShopData.h"

#include <stdexcept>
#include <string>

namespace nk {

// The first matching entry wins, so a later duplicate of a type would be ignored. Zero is a real
// price (Draco costs 0), so a missing type throws rather than look free.
int ShopData::GetPrice(SurvivalistType type) const {
    for (const SurvivalistPrice& price : SurvivalistPrices)
        if (price.Type == type) return price.CountRubies;
    throw std::out_of_range("the shop has no ruby price for survivalist " +
                            std::to_string(static_cast<int>(type)));
}

ShopData ShopData::Default() {
    ShopData data;
    using T = ShopItemType;
    // The first position pays the simple ad's rubies, read from the balance table (row 9, column 4).
    data.MainShopPositionsData = {
        {"Rubies for an ad", true, "", {{"icon_ruby", T::Ruby, 5, 4}}, 9},
        {"Handful of rubies",
         false,
         "ruby.1",
         {{"icon_ruby", T::Ruby, 80, -1}, {"icon_skip_ads", T::SkipAds, 1, -1}},
         -1},
        {"Pouch of rubies",
         false,
         "ruby.2",
         {{"icon_ruby", T::Ruby, 200, -1}, {"icon_skip_ads", T::SkipAds, 3, -1}},
         -1},
        {"Bag of rubies",
         false,
         "ruby.3",
         {{"icon_ruby", T::Ruby, 450, -1}, {"icon_skip_ads", T::SkipAds, 6, -1}},
         -1},
        {"Chest of rubies",
         false,
         "ruby.4",
         {{"icon_ruby", T::Ruby, 1000, -1}, {"icon_skip_ads", T::SkipAds, 12, -1}},
         -1},
        {"Vault of rubies",
         false,
         "ruby.5",
         {{"icon_ruby", T::Ruby, 2400, -1}, {"icon_skip_ads", T::SkipAds, 25, -1}},
         -1},
    };
    // Row and columns are all -1, so no table read touches these counts and a purchase grants
    // exactly 500 rubies, 10 attempts and 10 skip-ads tokens.
    data.OfferDayData = {"256",  // a text id: "Offer of the day"
                         false,
                         "offer.day.1",
                         {{"icon_ruby", T::Ruby, 500, -1},
                          {"icon_attempt", T::Attempt, 10, -1},
                          {"icon_skip_ads", T::SkipAds, 10, -1}},
                         -1};
    // Granting the DisableAds item ignores its count of 1; the ruby and token counts are added as
    // written.
    data.OfferWithoutAds = {"257",  // "No more ads"
                            false,
                            "offer.noads.1",
                            {{"icon_ads", T::DisableAds, 1, -1},
                             {"icon_ruby", T::Ruby, 300, -1},
                             {"icon_skip_ads", T::SkipAds, 5, -1}},
                            -1};
    // Each survivalist that ShopService sorts by price needs an entry here, or building that
    // sorted list throws.
    data.SurvivalistPrices = {
        {SurvivalistType::Draco, 0},     {SurvivalistType::Rennie, 100}, {SurvivalistType::Jay, 150},
        {SurvivalistType::Muzzle, 200},  {SurvivalistType::Boogie, 250}, {SurvivalistType::Penny, 300},
        {SurvivalistType::Leather, 350}, {SurvivalistType::Billy, 400},  {SurvivalistType::Lucius, 450}};
    data.BossPrices = {{TypeBoss::Noki, 3}, {TypeBoss::Mara, 6},     {TypeBoss::Mason, 6},
                       {TypeBoss::Ven, 9},  {TypeBoss::Freddie, 12}, {TypeBoss::DorisKersh, 15},
                       {TypeBoss::Dan, 18}, {TypeBoss::Chuck, 21},   {TypeBoss::Pin, 24}};
    return data;
}

}  // namespace nk
