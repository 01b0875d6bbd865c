/*
 * Answers boss queries by forwarding to two shared tables: art is looked up by the requested type,
 * level values by level number alone. Nothing is cached, and both pointers are used unchecked, so
 * neither may be null.
 */
#include "game/data/BossData.h"

#include "game/data/TextAssetsStaticData.h"

namespace nk {

BossData::BossData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
                   std::shared_ptr<DisplayBossesData> displayBossesData)
    : _textAssetsStaticData(std::move(textAssetsStaticData)),
      _displayBossesData(std::move(displayBossesData)) {}

const DisplayBossData& BossData::GetDisplayData(TypeBoss type) const {
    return _displayBossesData->GetDisplayData(type);
}

BossLevelData BossData::GetBossLevelData(TypeBoss /*type*/, int numberLevel) const {
    return _textAssetsStaticData->GetBossLevelData(TypeBoss::Noki, numberLevel);
}

std::string BossData::GetDescriptionBoss() const {
    return "Description";
}

}  // namespace nk
