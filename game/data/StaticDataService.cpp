/*
 * Builds the game's static data once and shares one text asset among the parts that read balance
 * tables. The constructor first stores its dependencies, then creates the data objects from the
 * stored pointers, and last connects the arena configuration. After that the service is mostly a
 * holder, apart from one cell lookup it forwards to the text asset.
 */
#include "game/data/StaticDataService.h"

#include "game/data/AgentSurvivalistData.h"
#include "game/data/BossData.h"
#include "game/data/BuildingsData.h"
#include "game/data/FakeNickNameData.h"
#include "game/data/FlyingGiftsData.h"
#include "game/data/GameLevelsData.h"
#include "game/data/SurvivalistData.h"
#include "game/data/TextAssetsStaticData.h"
#include "game/memons/DataTierBottles.h"
#include "game/memons/MemonCombatGameCoreConfig.h"

namespace nk {

StaticDataService::StaticDataService(std::shared_ptr<ITalentService> talentService,
                                     std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                                     std::shared_ptr<DisplayBuildingsData> displayBuildingsData,
                                     std::shared_ptr<DisplayBossesData> displayBossesData,
                                     std::shared_ptr<DisplaySurvivalistsData> displaySurvivalistsData,
                                     std::shared_ptr<MemonCombatGameCoreConfig> memonCombatGameCoreConfig) {
    _agentSurvivalistData = std::make_shared<nk::AgentSurvivalistData>();
    _flyingGiftsData = std::make_shared<nk::FlyingGiftsData>();
    _fakeNickNameData = std::make_shared<nk::FakeNickNameData>();
    // The parameters are moved into the members, which leaves them null; everything built below
    // must therefore use the members.
    _talentService = std::move(talentService);
    _textAssetsStaticData = std::move(textAssetsStaticData);
    _displayBuildingsData = std::move(displayBuildingsData);
    _displayBossesData = std::move(displayBossesData);
    _displaySurvivalistsData = std::move(displaySurvivalistsData);
    _memonCombatGameCoreConfig = std::move(memonCombatGameCoreConfig);
    // The arena configuration reads its cells through the text asset; it is handed over here
    // once that configuration exists. The bottle tiers are built here then too.
    _buildingData =
        std::make_shared<BuildingsData>(_textAssetsStaticData, _displayBuildingsData, _talentService);
    // Buildings, bosses, levels and bottle tiers get the same text asset, so a table parsed for
    // one is ready for the others.
    _bossData = std::make_shared<nk::BossData>(_textAssetsStaticData, _displayBossesData);
    _survivalistData = std::make_shared<nk::SurvivalistData>(_displaySurvivalistsData);
    _gameLevelsData = std::make_shared<nk::GameLevelsData>(_textAssetsStaticData);
    _dataTierBottles = std::make_shared<nk::DataTierBottles>(_textAssetsStaticData);
    // Without a configuration this step is skipped and the rest of the service is complete.
    if (_memonCombatGameCoreConfig) _memonCombatGameCoreConfig->Init(_textAssetsStaticData);
}

// Needs the text asset given to the constructor; there is no fallback when it is null.
std::string StaticDataService::GetDataOtherBalance(int x, int y) const {
    return _textAssetsStaticData->GetDataOtherBalance(x, y);
}

}  // namespace nk
