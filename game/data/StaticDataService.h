/*
 * Declares the single holder of the game's static data. Each data object sits in a shared pointer
 * with a getter and a setter, so one can be swapped while the service lives. The dependencies used
 * to build them are kept as well, and the text asset also answers lookups in the other-balance
 * table.
 */
#pragma once
#include <memory>
#include <string>

#include "game/data/IStaticDataService.h"

namespace nk {

// Declarations are enough here because the header only holds shared pointers to these types; the
// source file includes what it needs to create or call them.
class DisplayBossesData;
class DisplayBuildingsData;
class DisplaySurvivalistsData;
class ITalentService;
class MemonCombatGameCoreConfig;
class TextAssetsStaticData;

// Swapping one object does not rebuild the others: each keeps the dependencies it was constructed
// with.
class StaticDataService final : public IStaticDataService {
public:
    // memonCombatGameCoreConfig may be null until the arena's configuration exists.
    StaticDataService(std::shared_ptr<ITalentService> talentService,
                      std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                      std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                      std::shared_ptr<DisplayBossesData> displayBossesData,
                      std::shared_ptr<DisplaySurvivalistsData> displaySurvivalistsData,
                      std::shared_ptr<MemonCombatGameCoreConfig> memonCombatGameCoreConfig);

    // The accessor has the same name as the class it returns, so inside this class the plain name
    // means the method. The nk:: prefix reaches the type.
    std::shared_ptr<nk::SurvivalistData> SurvivalistData() const override { return _survivalistData; }
    // Replaces the pointer only. Callers that took the earlier object keep it alive and go on
    // using it until they ask again.
    void SetSurvivalistData(std::shared_ptr<nk::SurvivalistData> value) override {
        _survivalistData = std::move(value);
    }
    // The name differs from the type BuildingsData, so no nk:: prefix is needed here.
    std::shared_ptr<BuildingsData> BuildingData() const override { return _buildingData; }
    void SetBuildingData(std::shared_ptr<BuildingsData> value) override { _buildingData = std::move(value); }
    std::shared_ptr<nk::BossData> BossData() const override { return _bossData; }
    void SetBossData(std::shared_ptr<nk::BossData> value) override { _bossData = std::move(value); }
    std::shared_ptr<nk::AgentSurvivalistData> AgentSurvivalistData() const override {
        return _agentSurvivalistData;
    }
    void SetAgentSurvivalistData(std::shared_ptr<nk::AgentSurvivalistData> value) override {
        _agentSurvivalistData = std::move(value);
    }
    std::shared_ptr<nk::GameLevelsData> GameLevelsData() const override { return _gameLevelsData; }
    void SetGameLevelsData(std::shared_ptr<nk::GameLevelsData> value) override {
        _gameLevelsData = std::move(value);
    }
    std::shared_ptr<nk::FakeNickNameData> FakeNickNameData() const override { return _fakeNickNameData; }
    void SetFakeNickNameData(std::shared_ptr<nk::FakeNickNameData> value) override {
        _fakeNickNameData = std::move(value);
    }
    std::shared_ptr<nk::FlyingGiftsData> FlyingGiftsData() const override { return _flyingGiftsData; }
    void SetFlyingGiftsData(std::shared_ptr<nk::FlyingGiftsData> value) override {
        _flyingGiftsData = std::move(value);
    }
    // The pointer is returned by value, so the caller shares ownership and its copy outlasts a
    // later swap.
    std::shared_ptr<nk::DataTierBottles> DataTierBottles() const override { return _dataTierBottles; }
    void SetDataTierBottles(std::shared_ptr<nk::DataTierBottles> value) override {
        _dataTierBottles = std::move(value);
    }

    // The arguments go to the text asset unchanged: x picks the row and y the column.
    std::string GetDataOtherBalance(int x, int y) const override;

private:
    // Dependencies from the constructor. They have no setters, so they stay the same for the life
    // of the service.
    std::shared_ptr<ITalentService> _talentService;
    std::shared_ptr<TextAssetsStaticData> _textAssetsStaticData;
    std::shared_ptr<DisplayBuildingsData> _displayBuildingsData;
    std::shared_ptr<DisplayBossesData> _displayBossesData;
    std::shared_ptr<DisplaySurvivalistsData> _displaySurvivalistsData;
    // May be null; the constructor checks it before handing over the text asset.
    std::shared_ptr<MemonCombatGameCoreConfig> _memonCombatGameCoreConfig;

    // Data objects, all created by the constructor. A setter can replace each one, even with null,
    // as no setter checks its argument.
    std::shared_ptr<nk::SurvivalistData> _survivalistData;
    std::shared_ptr<BuildingsData> _buildingData;
    std::shared_ptr<nk::BossData> _bossData;
    std::shared_ptr<nk::AgentSurvivalistData> _agentSurvivalistData;
    std::shared_ptr<nk::GameLevelsData> _gameLevelsData;
    std::shared_ptr<nk::FakeNickNameData> _fakeNickNameData;
    std::shared_ptr<nk::FlyingGiftsData> _flyingGiftsData;
    std::shared_ptr<nk::DataTierBottles> _dataTierBottles;
};

}  // namespace nk
