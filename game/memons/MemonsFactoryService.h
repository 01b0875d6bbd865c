/*
 * Declares the service that answers questions about owned memons, bottles and the combat team, and
 * that changes them on request. Callers hand in MemonData and BottleData copies; the private
 * FindMemon and FindBottle turn such a copy into the stored record, so an outdated copy finds
 * nothing. The services given to the constructor are held for the object's whole life. New records
 * are built by MakeMemon and kept by StoreNewMemon or AddBottle, so making a record and storing it
 * are separate steps.
 */
#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "game/memons/IMemonsFactoryService.h"

namespace nk {

// These types appear here only behind shared_ptr or as references, so declarations are enough and
// a change in one of their headers does not recompile the users of this one.
class IAdapterAnalyticsService;
class IGameFactoryService;
class IGlobalTimeService;
class ILoadSaveService;
class IStaticDataService;
class IStatsService;
class ITranslateService;
class IUIFactoryService;
struct MemonUserData;

// The TeamCombatMemonAdded and TeamCombatMemonRemoved events that the team window subscribes to
// come from the interface; they are not declared again here.
class MemonsFactoryService final : public IMemonsFactoryService {
public:
    static constexpr int MemonCountTier1 = 100;
    static constexpr int MemonCountTier2 = 59;
    static constexpr int MemonCountExtraTier = 9;
    // Has no slash at the end, unlike the two prefixes below, so whatever is appended joins the
    // last folder or file name directly.
    static constexpr const char* MemonImagePath = "MemonImages/Tier";
    static constexpr const char* BottleImagePath = "BottleImages/";
    static constexpr const char* BackgroundOfferImagePath = "BackgroundOfferImage/";
    // Has to equal SelectTeamCombatWindow::TemplatePath, the path under which that window's
    // template is registered.
    static constexpr const char* SelectMemonCombatWindowPath = "SelectMemonCombatWindow";
    // Not the text for a team that is too small: SelectTeamCombatWindow uses its own id, 200, for
    // that.
    static constexpr int NeedMoreMemonsForCombatIdTranslate = 195;
    static constexpr int MaxLevel = 2;
    static constexpr int MinSizeCombatTeam = 5;
    // Pack memons that predate combat values are repaired with this tier's values.
    static constexpr int RepairTierExtraMemon = 3;
    // Pack memons are made with this tier's values.
    static constexpr int CombatTierExtraMemon = 5;

    // Each service is taken as a shared_ptr, so it stays alive as long as this object keeps its
    // share.
    MemonsFactoryService(std::shared_ptr<ILoadSaveService> loadSaveService,
                         std::shared_ptr<IGlobalTimeService> globalTimeService,
                         std::shared_ptr<IStaticDataService> staticDataService,
                         std::shared_ptr<IAdapterAnalyticsService> analyticsService,
                         std::shared_ptr<IStatsService> statsService,
                         std::shared_ptr<IGameFactoryService> gameFactoryService,
                         std::shared_ptr<IUIFactoryService> uiFactoryService,
                         std::shared_ptr<ITranslateService> translateService);

    std::string GetMemonImageByNumber(int number, int numberTier) const override;
    std::string GetBottleImage(int numberTier) const override;
    std::string GetBackgroundOfferImage(TypeExtraMemon type) const override;
    CombatMemonData CalculateCombatMemonData(int numberTier, int numberMemon) const override;

    // Returned by value: adding to, sorting or erasing from the result leaves the stored list as
    // it was.
    std::vector<MemonData> GetHasMemoms() override;
    std::vector<BottleData> GetHasBottles() override;

    int64_t GetTimeWaitingOpenBottle(int numberTier) const override;
    int64_t LastWaitingTime(const BottleData& bottle) const override;
    bool IsReadyOpenBottle(const BottleData& bottle) const override;
    int64_t GetReduceValueTimeOpenBottle(int numberTier) const override;
    int GetPriceOpenNowBottle(int numberTier) const override;
    bool ReduceWaitingTimeOpen(const BottleData& bottle) override;
    // An empty optional means there is no time to give, so test it before reading the value.
    std::optional<DateTime> GetTimeFirstBottle() override;

    bool CreateBottle(const MemonData& memon1, const MemonData& memon2) override;
    bool CreateBottleMerge(const BottleData& bottle1, const BottleData& bottle2) override;
    bool TryOpenBottle(const BottleData& bottle) override;
    bool NowOpenBottle(const BottleData& bottle) override;
    int CollectNextMemonFromBottle(const BottleData& bottle) override;
    void TestCreateOnlyBottle() override;

    int CollectWinLevelMemon(int numberLevel) override;
    void CollectMemonJustOne(int numberLevel) override;
    void CollectMemon(const MemonData& memon) override;
    void CollectExtraMemons(TypeExtraMemon offerShopType) override;

    bool CountMemonsMoreOne() override;
    bool ShownTutorial() const override;
    void SaveShownTutorial() override;
    bool IsFirstBottleOpened() const override;
    bool HasNewMemon() const override;
    void ForgetNewMemons() override;
    bool HasBottles() const override;
    bool IsFirstTime4Memons() const override;
    void SetCurrentStepTutorialMergeBottle(int numberStep) override;

    int GetMaxLevel() const override { return MaxLevel; }
    // Hands out a copy, so a caller can go on walking it after the member has changed.
    std::vector<TypeExtraMemon> GetCurrentExtraMemons() const override { return _currentExtraMemons; }

    // Not const: the team window counts on this read to drop members that are no longer owned
    // before it checks the size.
    std::vector<MemonData> GetCombatTeam() override;
    // False when the team is full or the memon is no longer owned; the card's check mark follows
    // this result.
    bool TryAddMemonTeamCombat(const MemonData& memon) override;
    bool AddMemonTeamCombat(const MemonData& memon) override;
    bool RemoveMemonTeamCombat(const MemonData& memon) override;
    bool MemonIsInTeamCombat(const MemonData& memon) override;
    int GetMaxSizeCombatTeam() const override;
    bool CheckSizeCombatTeam() override;
    bool CheckCountMemonForCombat() override;
    void ShowSelectCombatTeamWindow() override;
    int GetTargetCountNightByNumberPlaceCombat(int numberPlaceCombat) const override;
    void CreateMemomsInLevel(Room& room) override;

private:
    // A const method that gives a mutable reference, so the compiler does not stop a const query
    // from changing the user data through it.
    MemonUserData& Data() const;
    int64_t Now() const;
    // The stored record's index, or -1.
    static int FindMemon(const MemonUserData& data, const MemonData& memon);
    // Hands out ids to stored bottles that have none yet (new records, or a freshly loaded save);
    // ids are never reused, so a copy from before a reload matches nothing.
    void GiveBottleIds(MemonUserData& data);
    // Unlike FindMemon, this takes the data as mutable, so a lookup may write to it.
    int FindBottle(MemonUserData& data, const BottleData& bottle);
    // The creation time of a new bottle of a tier; the first one ever is back-dated by half a wait.
    int64_t CreationTimeNewBottle(int numberTier);
    // Takes its own copy, so the caller's bottle stays unchanged whatever is filled in here.
    void AddBottle(BottleData bottle);
    // Stores one copy of the template with a fresh Guid and returns the stored copy.
    MemonData StoreNewMemon(const MemonData& memon);
    // Const, so it does not touch the lists held here; the fresh Guid comes later, from
    // StoreNewMemon.
    MemonData MakeMemon(int number, int numberTier, const CombatMemonData& values) const;
    // Takes a stored bottle out and opens it; the price is paid first when given.
    bool OpenBottle(const BottleData& bottle, std::optional<int> priceRubies);
    static bool ValidTierBottle(int numberTier);

    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<IGlobalTimeService> _globalTimeService;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IAdapterAnalyticsService> _analyticsService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IGameFactoryService> _gameFactoryService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<ITranslateService> _translateService;

    // Reading a missing key with operator[] would insert a zero, and it does not compile in const
    // methods; those need find or at.
    std::map<int, int> _numberTierAndMaxCount;
    std::vector<TypeExtraMemon> _currentExtraMemons;
    // (nights completed, team size), in order.
    std::vector<std::pair<int, int>> _limitsByCompleteNight;
    std::map<int, int> _numberPlaceAndTargetCountNights;
    // Kept in this object and not in the user data, so counting goes on after a save is loaded
    // again and earlier ids stay unused.
    uint64_t _nextBottleId = 1;
};

}  // namespace nk
