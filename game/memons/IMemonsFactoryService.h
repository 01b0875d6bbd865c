#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/BottleData.h"
#include "game/data/CombatMemonData.h"
#include "game/data/MemonData.h"
#include "game/frame/DateTime.h"
#include "game/memons/TypeExtraMemon.h"

namespace nk {

class Room;

// The memon collection: owned memons, waiting bottles, merges, openings, rewards and the arena team.
// It keeps nothing of its own: every call reads the save record and every change is saved at once.
//
// Memons are known by their Guid and bottles by their Id: callers keep copies (lists are handed out
// by value) and pass them back; an operation whose inputs are not stored now, or are one record
// given twice, changes nothing and returns false. So a second tap on the same merge or opening does
// nothing.
class IMemonsFactoryService {
public:
    virtual ~IMemonsFactoryService() = default;

    // Pictures by sprite name; empty when there is none (a tier without pictures).
    virtual std::string GetMemonImageByNumber(int number, int numberTier) const = 0;
    virtual std::string GetBottleImage(int numberTier) const = 0;
    virtual std::string GetBackgroundOfferImage(TypeExtraMemon type) const = 0;

    // Combat values of memon number numberMemon of a tier.
    virtual CombatMemonData CalculateCombatMemonData(int numberTier, int numberMemon) const = 0;

    // The owned memons (old records repaired first) and the waiting bottles, as copies.
    virtual std::vector<MemonData> GetHasMemoms() = 0;
    virtual std::vector<BottleData> GetHasBottles() = 0;

    // Bottle times, in seconds of the game's clock.
    virtual int64_t GetTimeWaitingOpenBottle(int numberTier) const = 0;
    virtual int64_t LastWaitingTime(const BottleData& bottle) const = 0;
    virtual bool IsReadyOpenBottle(const BottleData& bottle) const = 0;
    virtual int64_t GetReduceValueTimeOpenBottle(int numberTier) const = 0;
    virtual int GetPriceOpenNowBottle(int numberTier) const = 0;
    // Shortens a stored bottle's wait by its tier's reduction.
    virtual bool ReduceWaitingTimeOpen(const BottleData& bottle) = 0;
    // When the first waiting bottle is ready; none without bottles.
    virtual std::optional<DateTime> GetTimeFirstBottle() = 0;

    // Merges: two memons into a bottle, two bottles into a bottle one tier up.
    virtual bool CreateBottle(const MemonData& memon1, const MemonData& memon2) = 0;
    virtual bool CreateBottleMerge(const BottleData& bottle1, const BottleData& bottle2) = 0;
    // Opens a stored bottle whose wait has passed.
    virtual bool TryOpenBottle(const BottleData& bottle) = 0;
    // Opens a stored bottle at once for its price; the caller has checked the rubies.
    virtual bool NowOpenBottle(const BottleData& bottle) = 0;
    // The openings' last step: stores the next memon of the bottle's tier and returns its number
    // (0 for a tier without numbering). Takes nothing out of the collection.
    virtual int CollectNextMemonFromBottle(const BottleData& bottle) = 0;
    // A debugging bottle: tier 1, made now, no values.
    virtual void TestCreateOnlyBottle() = 0;

    // Rewards. A won night's memons: returns how many memons the result window shows.
    virtual int CollectWinLevelMemon(int numberLevel) = 0;
    virtual void CollectMemonJustOne(int numberLevel) = 0;
    // Stores a copy of the memon; it keeps its Guid unless that one is already stored.
    virtual void CollectMemon(const MemonData& memon) = 0;
    virtual void CollectExtraMemons(TypeExtraMemon offerShopType) = 0;

    // Flags and tutorial steps.
    virtual bool CountMemonsMoreOne() = 0;
    virtual bool ShownTutorial() const = 0;
    virtual void SaveShownTutorial() = 0;
    virtual bool IsFirstBottleOpened() const = 0;
    virtual bool HasNewMemon() const = 0;
    virtual void ForgetNewMemons() = 0;
    virtual bool HasBottles() const = 0;
    virtual bool IsFirstTime4Memons() const = 0;
    virtual void SetCurrentStepTutorialMergeBottle(int numberStep) = 0;

    virtual int GetMaxLevel() const = 0;
    virtual std::vector<TypeExtraMemon> GetCurrentExtraMemons() const = 0;

    // The arena team: owned memons only, pruned and refreshed from the collection at each read.
    virtual std::vector<MemonData> GetCombatTeam() = 0;
    virtual bool TryAddMemonTeamCombat(const MemonData& memon) = 0;
    // Adds an owned memon without the size limit.
    virtual bool AddMemonTeamCombat(const MemonData& memon) = 0;
    virtual bool RemoveMemonTeamCombat(const MemonData& memon) = 0;
    virtual bool MemonIsInTeamCombat(const MemonData& memon) = 0;
    // The team's size limit by nights completed.
    virtual int GetMaxSizeCombatTeam() const = 0;
    virtual bool CheckSizeCombatTeam() = 0;
    virtual bool CheckCountMemonForCombat() = 0;
    virtual void ShowSelectCombatTeamWindow() = 0;
    // Nights completed before an arena place opens.
    virtual int GetTargetCountNightByNumberPlaceCombat(int numberPlaceCombat) const = 0;
    // The owned memons of the highest tiers, shown wandering in a room of the night.
    virtual void CreateMemomsInLevel(Room& room) = 0;

    // Raised after the change, with a copy of the stored record.
    Event<const BottleData&> CreatedBottle;
    Event<const MemonData&> CreatedMemon;
    Event<const MemonData&> TeamCombatMemonAdded;
    Event<const MemonData&> TeamCombatMemonRemoved;
};

}  // namespace nk
