/*
 * Builds a complete save record for tests that write it and read it back. The values are fixed, so
 * two calls give equal records and a difference after a round trip comes from the save code. They
 * are also chosen to be hard to carry: integer limits, escaped and non-Latin text, line breaks and
 * zeros inside lists. A field added to the save data needs a value here too, or its loss goes
 * unseen.
 */
#pragma once
#include <cstdint>
#include <limits>
#include <string>

#include "game/data/UserData.h"

namespace nk::test {

// The number is worked into several fields, so two memons differ in more than their guid: number 2
// gives Defense 12, Hp 102 and a creation time ending in 2. Swapped or repeated list elements
// therefore show. The guid comes from the caller, which keeps the record the same on every call.
inline MemonData FullMemon(int number, const std::string& guid) {
    MemonData memon(MemonData::NoGuid{});
    memon.Number = number;
    memon.TimeCreated = 63850000000 + number;
    memon.NumberTier = 2;
    memon.Defense = 10 + number;
    memon.Hp = 100 + number;
    memon.Dps = 7;
    memon.Guid = guid;
    return memon;
}

// Every field of every save record away from its default, lists with more than one element,
// integers at their limits: a field that the reader or the writer forgets cannot pass unnoticed.
inline UserData FullUserData() {
    UserData d;
    d.ShownPrivacy = true;
    auto& s = d.StatsUserData;
    s.CountAttempt = 7;
    s.CountRubies = std::numeric_limits<int>::min();
    s.CountBossCards = {BossCardData(TypeBoss::Mara, 2), BossCardData(TypeBoss::Pin, 9)};
    s.CountSkipAds = 4;
    // Quotes, a backslash and a tab need escaping in a text format, and the Cyrillic letters take
    // more than one byte each in UTF-8.
    s.UserName = "Вера \"V\" \\ \t end";
    s.CurrentSurvivalist = 3;
    s.CurrentBoss = 2;
    s.HasSurvivalists = {1, 3};
    s.CurrentLevelUser = 6;
    s.HasTalents = {3, 1, 7};
    s.DailyReward.LastCollectedNumber = 5;
    s.DailyReward.LastDayCollected = 739000;
    s.CountNights = 12;
    s.PlayedChildren = {2, 4};
    s.CurrentSelectedBossIsAds = true;
    s.CountCups = std::numeric_limits<int>::max();
    s.CountyIso = "PT";
    // Times of this size do not fit into 32 bits, so a reader that narrows them changes the value.
    d.AccumulationAttepmtData.StartTimeAccumulation = 63850001234;
    d.AccumulationAttepmtData.LastTimeCollectedAttepmt = 3600;
    d.AccumulationAttepmtData.LastCountAttempts = 2;
    d.SettingsUserData.IsActiveSounds = false;
    d.SettingsUserData.IsActiveMusic = false;
    d.AdsInterstitialIsActive = false;
    d.RegisteredPurchaseOffer = {OfferType::WithoutAds, OfferType::AnimePumpkin3};
    d.LangId = 30;
    d.AdsRewardRubiesData.LastDayYearCollected = 200;
    d.AdsRewardRubiesData.CountCollecting = 3;
    d.AdsRewardRubiesData.LastSecondCollected = std::numeric_limits<int64_t>::min();
    d.WheelFortuneSpinData.LastDayYearCollected = 201;
    d.WheelFortuneSpinData.CountCollectingOfDay = 1;
    // This limit, 9223372036854775807, has no exact double: a reader that goes through floating
    // point would round it up by one, out of range.
    d.WheelFortuneSpinData.LastSecondCollected = std::numeric_limits<int64_t>::max();
    auto& m = d.MemonData;
    // The zeros stand between other values, so a writer that skips them would shorten the list and
    // shift the last 1.
    m.LastNumberMemoms = {16, 2, 0, 0, 1};
    m.HasMemons = {FullMemon(1, "00000000-0000-4000-8000-000000000001"),
                   FullMemon(2, "00000000-0000-4000-8000-000000000002")};
    BottleData bottle;
    bottle.TimeCreated = 63850009999;
    bottle.AlreadyReduceTimeAds = true;
    bottle.NumberTier = 3;
    bottle.CombatMemonData = CombatMemonData{4, 5, 6};
    // The second bottle differs from the first in its time, tier and combat numbers, so reading
    // one bottle twice cannot pass for reading both.
    BottleData second;
    second.TimeCreated = 1;
    second.AlreadyReduceTimeAds = true;
    second.NumberTier = 5;
    second.CombatMemonData = CombatMemonData{1, 2, 3};
    m.HasBottles = {bottle, second};
    m.ShownTutorial = true;
    m.FirstBottleCreated = true;
    m.FirstBottleOpened = true;
    m.IsHasNewMemon = true;
    m.CurrentStepTutorialMergeBottle = 4;
    m.CountGameCombatStart = 9;
    m.CountFlaskSpells = 11;
    m.TutorialSpellsStep = 2;
    // Equal to the second entry of HasMemons, guid included: a memon in the team is stored in full
    // and also stays in the owned list.
    m.CombatTeam = {FullMemon(2, "00000000-0000-4000-8000-000000000002")};
    m.CombatTotems = {1, 0, 2, 0, 3};
    d.checkingFirstStartInGameData.IsFirstStartForAds = false;
    d.AbTestData.IsDefinitely = true;
    d.AbTestData.IsTestSubject = true;
    // A table kept inside one string: its commas and line breaks must come back as text and not
    // split the record.
    d.AbTestData.AbTestNightBalance = "1,2,3\n4,5,6\n";
    d.OffersGroupUserData.OffersUserData = {OfferUserData{"offer_conversion", true, 63850000001, true},
                                            OfferUserData{"offer_two", true, 7, true}};
    d.OffersGroupUserData.UserIsCovered = true;
    d.OffersGroupUserData.NumberDayOfYearFisrtStartGame = 45;
    return d;
}

}  // namespace nk::test
