#pragma once
#include <string>
#include <vector>

#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"

namespace nk {

// What a shop position grants.
enum class ShopItemType { Ruby = 0, Attempt = 1, SkipAds = 2, DisableAds = 3 };

struct ShopItemData {
    std::string Icon;  // a sprite glyph name
    ShopItemType Type = ShopItemType::Ruby;
    int Count = 0;
    int PositionX = -1;  // the other-balance column of the count, -1 when the count is fixed
};

struct ShopPositionData {
    std::string Name;         // shown as is, or the text of that id when it is a number
    bool IsAdsClaim = false;  // claimed by watching an ad instead of paying
    std::string ProductId;
    std::vector<ShopItemData> ShopItemDatas;
    int PositionY = -1;  // the other-balance row of the items' counts, -1 when they are fixed
};

// A picture and a line describing an item of an offer.
struct OfferItemData {
    std::string IconItem;
    std::string Description;
};

struct SurvivalistPrice {
    SurvivalistType Type = SurvivalistType::None;
    int CountRubies = 0;
};

struct BossPrice {
    TypeBoss Type = TypeBoss::None;
    int CountCards = 0;
};

// The shop's positions, offer cards and character prices.
struct ShopData {
    ShopPositionData OfferDayData;
    ShopPositionData OfferWithoutAds;
    std::vector<ShopPositionData> MainShopPositionsData;
    std::vector<SurvivalistPrice> SurvivalistPrices;
    std::vector<BossPrice> BossPrices;  // kept with the data; boss prices come from the balance table

    // The ruby price of the type; throws std::out_of_range for a type without an entry.
    int GetPrice(SurvivalistType type) const;

    // The game's shop as shipped.
    static ShopData Default();
};

}  // namespace nk
