#pragma once
#include <memory>
#include <vector>

#include "game/match/NextLevelGameData.h"

namespace nk {

// What is chosen before a night: its number, the generated opponents and the tutorial flag.
class IPreGameCoreService {
public:
    virtual ~IPreGameCoreService() = default;

    virtual std::shared_ptr<NextLevelGameData> LevelGameUserData() const = 0;
    virtual void SetLevelGameUserData(std::shared_ptr<NextLevelGameData> value) = 0;
    virtual void SelectNextLevelGame(int numberLevel) = 0;
    // New lists on every call, also kept as the record's last generated lists.
    virtual std::vector<SurvivalistType> GenerateSurvivalistsNextLevel() = 0;
    virtual std::vector<TypeBoss> GenerateBossNextLevel() = 0;
    virtual bool IsTutorial() const = 0;
    virtual void SetTutorial(bool isTutorial) = 0;
};

}  // namespace nk
