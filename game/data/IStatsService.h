/*
 * The interface through which other code reads and changes the player's saved values: currencies,
 * cards, current choices, collected survivalists, talents, offers and name. Counters are changed
 * by increments and choices by setters, and the events at the end let listeners follow many of
 * these values without polling.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/economy/OfferType.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"
#include "game/match/TypeCharacter.h"

namespace nk {

// The player's values. Every call reads the save record afresh; every change saves.
class IStatsService {
public:
    virtual ~IStatsService() = default;

    // Currencies: negative to spend, never clamped.
    virtual void IncCountAttempt(int incValue) = 0;
    virtual void IncCountRubies(int incValue) = 0;
    virtual void IncCountSkipAds(int incValue) = 0;
    // Cards are counted for each boss apart, while CountAllCardsBoss and its event give a single
    // number that does not tell which boss it came from.
    virtual void IncCountBossCard(TypeBoss typeBoss, int incValue) = 0;
    virtual int GetCountBossCards(TypeBoss typeBoss) const = 0;

    // The currency counts can fall below zero because spending is not clamped, so a caller checks
    // the balance before it spends.
    virtual int CountAttempt() const = 0;
    virtual int CountRubies() const = 0;
    virtual int CountSkipAds() const = 0;
    virtual int CountAllCardsBoss() const = 0;
    virtual std::string UserName() const = 0;
    virtual SurvivalistType CurrentSurvivalist() const = 0;
    virtual TypeBoss CurrentBoss() const = 0;
    virtual int CurrentLevelUser() const = 0;
    // A copy: a reload replaces the saved list.
    virtual std::vector<int> HasTalents() const = 0;
    virtual TypeCharacter CurrentTypeCharacter() const = 0;
    virtual int CountNights() const = 0;
    virtual int CountCups() const = 0;

    virtual bool IsHasSurvivalist(SurvivalistType type) const = 0;
    virtual void CollectSurvivalist(SurvivalistType type) = 0;
    virtual void SetCurrentSurvivalist(SurvivalistType type) = 0;
    virtual void SetCurrentBoss(TypeBoss type) = 0;
    virtual void IncCurrentLevel() = 0;
    virtual void CollectTalent(int number) = 0;
    virtual bool IsHasTalent(int numberTalent) const = 0;
    virtual void SetUserName(const std::string& name) = 0;
    virtual void DisableAds() = 0;
    virtual void RegisterPurchaseOffer(OfferType type) = 0;
    virtual bool IsBoughtOffer(OfferType type) const = 0;
    virtual bool IsExistsAvailableOffers() const = 0;
    virtual void IncCountNights() = 0;
    // Takes a boss type, the same key that BossIsAlreadyPlayed asks about.
    virtual void AddToPlayedChild(TypeBoss type) = 0;
    virtual bool BossIsAlreadyPlayed(TypeBoss type) const = 0;
    virtual void IncCountCups(int countCupPerWin) = 0;
    // Fills the code from the device language on first use, then keeps it.
    virtual std::string GetCountryIso() = 0;
    virtual void SetCountryIso(const std::string& iso) = 0;

    Event<int> CountAttemptChanged;
    Event<int> CountRubiesChanged;
    Event<int> CountSkipAdsChanged;
    Event<int> CountAllCardsBossChanged;
    Event<std::string> UserNameChanged;
    Event<int> CountCupsChanged;
    // Carries an int, not a SurvivalistType; a handler that needs the type can read
    // CurrentSurvivalist().
    Event<int> CurrentSurvivalistChanged;
    Event<int> CurrentBossChanged;
    Event<int> CountNightsChanged;
    Event<std::string> CountryIsoChanged;
    // Carries no value, so a handler asks IsHasSurvivalist about the types it cares for.
    Event<> SurvivalistCollected;
};

}  // namespace nk
