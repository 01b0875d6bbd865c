#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/data/GameLevelData.h"
#include "game/match/TypeCharacter.h"

namespace nk {

class AudioSource;
class Button;
class GameObject;
class IAdsService;
class IGameCoreService;
class IMemonsFactoryService;
class IPreGameCoreService;
class ISceneLoaderService;
class IStaticDataService;
class Image;
class Text;

// One boss type's cards won in the night: its face and the count.
class CardBossPanel final : public Component {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/CardBossPanel";

    void Run(const std::string& spriteIconBoss, int countCard);
    Text* TextCountCard() const { return _textCountCard.Get(); }
    Image* ImageBossIcon() const { return _imageBossIcon.Get(); }

private:
    Ref<Image> _imageBossIcon;
    Ref<Text> _textCountCard;
    static const TemplateRegistration _template;
};

// The result window's win and lose tunes.
class WinLoseSounds final : public Component {
public:
    void PlayWin();
    void PlayLose();
    AudioSource* Source() const { return _audioSource.Get(); }
    void SetAudioSource(AudioSource& source);

private:
    Ref<AudioSource> _audioSource;
};

// The night's result: won or lost, the memons collected, the rubies paid, the boss cards won, and
// two ways back to the menu (one doubling the reward after an ad). Played unattended (--answer)
// its menu button is pressed a second after it opens (after the first-win window, at 0.5 s).
class WinLoseWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "WinLoseWindow";
    static constexpr double AnswerDelaySeconds = 1.0;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStaticDataService> staticDataService,
                   std::shared_ptr<IPreGameCoreService> preGameCoreService,
                   std::shared_ptr<ISceneLoaderService> sceneLoaderService, std::shared_ptr<IAdsService> adsService,
                   std::shared_ptr<IGameCoreService> gameCoreService,
                   std::shared_ptr<IMemonsFactoryService> memonsFactoryService);

    void Run(bool I_IsWin, TypeCharacter type, int collectedNumberMemon, int countMemons);
    GameLevelData GetLevelData() const;
    int GetCountRewardWin() const { return GetLevelData().RewardWin; }
    int GetCountRewardLose() const { return GetLevelData().RewardLose; }
    int CountRewardRubiesWinSurvivalist() const { return GetCountRewardWin(); }
    int CountRewardRubiesWinBoss() const { return GetCountRewardWin(); }
    int CountRewardRubiesLoseSurvivalist() const { return GetCountRewardLose(); }
    int CountRewardRubiesLoseBoss() const { return GetCountRewardLose(); }
    void ShowBossCards();
    // Shows the ad button only while an ad can be shown.
    void UpdateAdsButton();

    void OnClickReward();
    void OnClickAdsReward();

    // What the window was opened with.
    bool IsWin() const { return _isWin; }
    TypeCharacter Type() const { return _type; }
    int CollectedNumberMemon() const { return _collectedNumberMemon; }
    int CountMemons() const { return _countMemons; }

    WinLoseSounds* Sounds() const { return _winLoseSounds.Get(); }
    Button* RewardButton() const { return _rewardButton.Get(); }
    Button* AdsRewardButton() const { return _adsRewardButton.Get(); }
    GameObject* BossCardGroup() const { return _bossCardGroup.Get(); }

private:
    Ref<GameObject> _winGroup;
    Ref<GameObject> _loseGroup;
    Ref<Button> _rewardButton;
    Ref<Button> _adsRewardButton;
    Ref<Text> _rewardRubiesCountWinText;
    Ref<Text> _rewardRubiesCountLoseText;
    Ref<WinLoseSounds> _winLoseSounds;
    Ref<Image> _imageMemon;
    Ref<Text> _countMemonText;
    Ref<GameObject> _bossCardGroup;
    bool _isWin = false;
    TypeCharacter _type = TypeCharacter::Survivalist;
    int _collectedNumberMemon = -1;
    int _countMemons = 0;
    bool _leaving = false;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IPreGameCoreService> _preGameCoreService;
    std::shared_ptr<ISceneLoaderService> _sceneLoaderService;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    static const TemplateRegistration _template;
};

}  // namespace nk
