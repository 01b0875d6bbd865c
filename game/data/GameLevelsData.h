#pragma once
#include <memory>

#include "game/data/GameLevelData.h"

namespace nk {

class TextAssetsStaticData;

// The nights of the game, read from the nights table.
class GameLevelsData {
public:
    int CountLevel = 15;

    explicit GameLevelsData(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData);

    // A new record of night numberLevel; throws naming the cell when the row does not parse.
    GameLevelData GetLevelData(int numberLevel) const;
    float GetMultiplyDamageBoss() const;

private:
    std::shared_ptr<TextAssetsStaticData> _textAssetsStaticData;
};

}  // namespace nk
