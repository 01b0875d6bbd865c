#pragma once
#include <memory>
#include <string>

namespace nk {

class AgentSurvivalistData;
class BossData;
class BuildingsData;
class DataTierBottles;
class FakeNickNameData;
class FlyingGiftsData;
class GameLevelsData;
class SurvivalistData;

// The built-in data and balance tables: the records built at start, and single cells of the
// other-balance table.
class IStaticDataService {
public:
    virtual ~IStaticDataService() = default;

    virtual std::shared_ptr<nk::SurvivalistData> SurvivalistData() const = 0;
    virtual void SetSurvivalistData(std::shared_ptr<nk::SurvivalistData> value) = 0;
    virtual std::shared_ptr<BuildingsData> BuildingData() const = 0;
    virtual void SetBuildingData(std::shared_ptr<BuildingsData> value) = 0;
    virtual std::shared_ptr<nk::BossData> BossData() const = 0;
    virtual void SetBossData(std::shared_ptr<nk::BossData> value) = 0;
    virtual std::shared_ptr<nk::AgentSurvivalistData> AgentSurvivalistData() const = 0;
    virtual void SetAgentSurvivalistData(std::shared_ptr<nk::AgentSurvivalistData> value) = 0;
    virtual std::shared_ptr<nk::GameLevelsData> GameLevelsData() const = 0;
    virtual void SetGameLevelsData(std::shared_ptr<nk::GameLevelsData> value) = 0;
    virtual std::shared_ptr<nk::FakeNickNameData> FakeNickNameData() const = 0;
    virtual void SetFakeNickNameData(std::shared_ptr<nk::FakeNickNameData> value) = 0;
    virtual std::shared_ptr<nk::FlyingGiftsData> FlyingGiftsData() const = 0;
    virtual void SetFlyingGiftsData(std::shared_ptr<nk::FlyingGiftsData> value) = 0;
    virtual std::shared_ptr<nk::DataTierBottles> DataTierBottles() const = 0;
    virtual void SetDataTierBottles(std::shared_ptr<nk::DataTierBottles> value) = 0;

    // The raw text of other-balance cell row x, column y; throws naming the cell when it is
    // beyond the table. Readers parse it themselves.
    virtual std::string GetDataOtherBalance(int x, int y) const = 0;
};

}  // namespace nk
