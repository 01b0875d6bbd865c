/*
 * Declares the service through which the game reads and changes the player's saved statistics. It
 * keeps no copy of the values: its methods go through the load/save service to the current data,
 * so a load takes effect at once. The analytics service is used for ruby changes only.
 */
#pragma once
#include <memory>

#include "game/data/ILoadSaveService.h"
#include "game/data/IStatsService.h"
#include "game/online/IAdapterAnalyticsService.h"

namespace nk {

// Both services are shared and used without a null check, so they must be set on construction.
class StatsService final : public IStatsService {
public:
    StatsService(std::shared_ptr<ILoadSaveService> loadSaveService,
                 std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService);

    void IncCountAttempt(int incValue) override;
    void IncCountRubies(int incValue) override;
    void IncCountSkipAds(int incValue) override;
    void IncCountBossCard(TypeBoss typeBoss, int incValue) override;
    int GetCountBossCards(TypeBoss typeBoss) const override;

    int CountAttempt() const override;
    int CountRubies() const override;
    int CountSkipAds() const override;
    int CountAllCardsBoss() const override;
    std::string UserName() const override;
    SurvivalistType CurrentSurvivalist() const override;
    TypeBoss CurrentBoss() const override;
    int CurrentLevelUser() const override;
    // Returns a copy; changing it does not give the player a talent. CollectTalent does that.
    std::vector<int> HasTalents() const override;
    TypeCharacter CurrentTypeCharacter() const override;
    int CountNights() const override;
    int CountCups() const override;

    bool IsHasSurvivalist(SurvivalistType type) const override;
    void CollectSurvivalist(SurvivalistType type) override;
    void SetCurrentSurvivalist(SurvivalistType type) override;
    void SetCurrentBoss(TypeBoss type) override;
    void IncCurrentLevel() override;
    void CollectTalent(int number) override;
    bool IsHasTalent(int numberTalent) const override;
    void SetUserName(const std::string& name) override;
    void DisableAds() override;
    void RegisterPurchaseOffer(OfferType type) override;
    bool IsBoughtOffer(OfferType type) const override;
    bool IsExistsAvailableOffers() const override;
    void IncCountNights() override;
    void AddToPlayedChild(TypeBoss type) override;
    bool BossIsAlreadyPlayed(TypeBoss type) const override;
    void IncCountCups(int countCupPerWin) override;
    // Not const, because the first call may fill in the code from the device and save it.
    std::string GetCountryIso() override;
    void SetCountryIso(const std::string& iso) override;

private:
    // Read afresh on every call: a load replaces the tree.
    StatsUserData& Stats() const { return _loadSaveService->UserData().StatsUserData; }

    // A const shared pointer still gives a writable object, which lets the const Stats() return a
    // reference that the changing methods write through.
    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
};

}  // namespace nk
