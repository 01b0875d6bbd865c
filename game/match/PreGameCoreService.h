/*
 * Declares the service that holds the pre-match state: the selected night, the generated opponents
 * and the tutorial flag.
 */
#pragma once
#include <memory>
#include <vector>

#include "game/match/IPreGameCoreService.h"

namespace nk {

class IStaticDataService;
class IStatsService;

class PreGameCoreService final : public IPreGameCoreService {
public:
    PreGameCoreService(std::shared_ptr<IStatsService> statsService,
                       std::shared_ptr<IStaticDataService> staticDataService);

    std::shared_ptr<NextLevelGameData> LevelGameUserData() const override { return _levelGameUserData; }
    // Throws on null. Code still holding the earlier record keeps that one and does not see later
    // changes.
    void SetLevelGameUserData(std::shared_ptr<NextLevelGameData> value) override;
    void SelectNextLevelGame(int numberLevel) override;
    std::vector<SurvivalistType> GenerateSurvivalistsNextLevel() override;
    std::vector<TypeBoss> GenerateBossNextLevel() override;
    bool IsTutorial() const override { return _isTutorial; }
    void SetTutorial(bool isTutorial) override { _isTutorial = isTutorial; }

private:
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IStaticDataService> _staticDataService;
    // Never null: the constructor creates it and the setter refuses null. It is shared with
    // callers, so they see each newly generated list.
    std::shared_ptr<NextLevelGameData> _levelGameUserData;
    bool _isTutorial = false;
};

}  // namespace nk
