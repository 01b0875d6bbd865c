/*
 * Gathers the sections of the save as plain values whose initialisers describe a new player.
 * Parsing starts from such a default object, so an initialiser here is also what a save without
 * that key ends up with. A new member also needs an entry in the UserData key table of
 * UserDataJson.cpp to be stored.
 */
#pragma once
#include <vector>

#include "game/data/AB_TestData.h"
#include "game/data/AccumulationAttepmtData.h"
#include "game/data/AdsRewardRubiesData.h"
#include "game/data/CheckingFirstStartInGameData.h"
#include "game/data/MemonUserData.h"
#include "game/data/OffersGroupUserData.h"
#include "game/data/SettingsUserData.h"
#include "game/data/StatsUserData.h"
#include "game/data/WheelFortuneSpinData.h"
#include "game/economy/OfferType.h"

namespace nk {

// The root of the player's save.
struct UserData {
    bool ShownPrivacy = false;
    nk::StatsUserData StatsUserData;
    nk::AccumulationAttepmtData AccumulationAttepmtData;
    nk::SettingsUserData SettingsUserData;
    bool AdsInterstitialIsActive = true;
    std::vector<OfferType> RegisteredPurchaseOffer;
    // An engine system-language value; -1 until the first start has chosen one.
    int LangId = -1;
    nk::AdsRewardRubiesData AdsRewardRubiesData;
    nk::WheelFortuneSpinData WheelFortuneSpinData;
    MemonUserData MemonData;
    CheckingFirstStartInGameData checkingFirstStartInGameData;
    AB_TestData AbTestData;
    nk::OffersGroupUserData OffersGroupUserData;
    // Compares member by member, so each section type needs its own operator==.
    bool operator==(const UserData&) const = default;
};

}  // namespace nk
