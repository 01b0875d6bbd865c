#pragma once
#include <memory>
#include <string>

#include "game/data/BossLevelData.h"
#include "game/data/DisplayBossesData.h"

namespace nk {

class TextAssetsStaticData;

// The bosses' art and their level curve.
class BossData {
public:
    BossData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData,
             std::shared_ptr<DisplayBossesData> displayBossesData);

    const DisplayBossData& GetDisplayData(TypeBoss type) const;
    // Every boss rises along Noki's rows, so all types share one level curve.
    BossLevelData GetBossLevelData(TypeBoss type, int numberLevel) const;
    std::string GetDescriptionBoss() const;

private:
    std::shared_ptr<TextAssetsStaticData> _textAssetsStaticData;
    std::shared_ptr<DisplayBossesData> _displayBossesData;
};

}  // namespace nk
