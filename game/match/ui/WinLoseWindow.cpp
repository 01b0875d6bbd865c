/*
 * Shows the result of a night and leads back to the menu. The template builds a win group and a
 * lose group, both hidden, plus the memon line, the card row and two buttons shared by the two
 * results. Run has to follow injection: it stores the result, shows one group, fills in its reward
 * from the level data, plays the matching tune and, for a survivalist, adds the boss cards.
 * Leaving goes through OnClickReward, which loads the menu directly, or OnClickAdsReward, which
 * loads it from the callback handed to the ads service.
 */
#include "game/match/ui/WinLoseWindow.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneSynth.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BossData.h"
#include "game/data/DisplayBossData.h"
#include "game/data/GameLevelsData.h"
#include "game/data/IStaticDataService.h"
#include "game/frame/ISceneLoaderService.h"
#include "game/match/IGameCoreService.h"
#include "game/match/IPreGameCoreService.h"
#include "game/match/NextLevelGameData.h"
#include "game/match/NightAnswers.h"
#include "game/match/Survivalist.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/online/IAdsService.h"
#include "game/ui/GameAudio.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
// Translation ids of the window's fixed texts; the labels and buttons below are built with them.
constexpr int kVictoryId = 151;
constexpr int kDefeatId = 152;
constexpr int kRewardId = 153;
constexpr int kGetDoubleId = 154;
constexpr int kToTheMenuId = 155;
constexpr Color kLoseColor = Color::Rgb(222, 61, 96);

// The clip is rendered on the first call and kept in a static, so later windows share the same
// one.
std::shared_ptr<const AudioClip> WinClip() {
    // a rising major arpeggio
    static const auto clip = ToneSynth::Render("Win", 1.2,
                                               {{0.0, 0.2, ToneSynth::NoteFrequency(72), 0.3f, SynthWave::Square, 0.01, 0.1},
                                                {0.18, 0.2, ToneSynth::NoteFrequency(76), 0.3f, SynthWave::Square, 0.01, 0.1},
                                                {0.36, 0.2, ToneSynth::NoteFrequency(79), 0.3f, SynthWave::Square, 0.01, 0.1},
                                                {0.54, 0.6, ToneSynth::NoteFrequency(84), 0.3f, SynthWave::Square, 0.01, 0.4}});
    return clip;
}

// Cached in the same way as the win clip, on first use.
std::shared_ptr<const AudioClip> LoseClip() {
    // a falling minor line
    static const auto clip = ToneSynth::Render("Lose", 1.4,
                                               {{0.0, 0.3, ToneSynth::NoteFrequency(67), 0.3f, SynthWave::Triangle, 0.01, 0.2},
                                                {0.3, 0.3, ToneSynth::NoteFrequency(63), 0.3f, SynthWave::Triangle, 0.01, 0.2},
                                                {0.6, 0.8, ToneSynth::NoteFrequency(60), 0.3f, SynthWave::Triangle, 0.01, 0.6}});
    return clip;
}

// The rubies line of a group: "Reward", the ruby and the count.
Text& RewardLine(GameObject& group) {
    // Built once inside each result group, so both groups carry their own count label. The label
    // starts empty and is returned for the window to keep, because the number is known only when
    // Run is called.
    auto& line = group.AddChild("Reward");
    UIBuilder::Place(line, {0, 190}, {700, 110});
    UIBuilder::TranslatedLabel(line, "TextReward", kRewardId, 46, {-170, 0}, {320, 100}, UIBuilder::BodyColor);
    UIBuilder::Icon(line, "IconRubies", "icon_rubies", {60, 0}, {90, 90});
    auto& count = UIBuilder::Label(line, "TextCount", "", 62, {210, 0}, {200, 100}, UIBuilder::TitleColor,
                                   TextAnchor::MiddleLeft);
    count.SetBold(true);
    return count;
}
}  // namespace

// ---- the card panel

const TemplateRegistration CardBossPanel::_template{CardBossPanel::TemplatePath, [](GameObject& root) {
    root.AddComponent<RectTransform>().Place({0, 1}, {0, 0}, {130, 160}, {0, 1});
    root.AddComponent<Image>("ui_panel", UIBuilder::NeutralColor).SetRaycastTarget(false);
    auto& panel = root.AddComponent<CardBossPanel>();
    UIBuilder::Icon(root, "IconCard", "icon_cards_boss", {40, 55}, {50, 50});
    // The general boss picture is a placeholder until Run puts in the face of the boss type.
    panel._imageBossIcon = &UIBuilder::Icon(root, "ImageBossIcon", "boss", {0, 15}, {96, 96});
    auto& count = UIBuilder::Label(root, "TextCountCard", "", 38, {0, -55}, {120, 46}, UIBuilder::TitleColor);
    count.SetBold(true);
    panel._textCountCard = &count;
}};

// Either part may be gone by now, so each reference is checked on its own and the other is still
// updated.
void CardBossPanel::Run(const std::string& spriteIconBoss, int countCard) {
    if (Image* image = _imageBossIcon.Get()) image->SetSprite(spriteIconBoss);
    if (Text* text = _textCountCard.Get()) text->SetText(std::to_string(countCard));
}

// ---- the sounds

void WinLoseSounds::SetAudioSource(AudioSource& source) {
    _audioSource = &source;
}

void WinLoseSounds::PlayWin() {
    // Without a source the tune is skipped silently. Both tunes share the one source, so the clip
    // has to be set before each Play.
    if (AudioSource* source = _audioSource.Get()) {
        source->SetClip(WinClip());
        source->Play();
    }
}

void WinLoseSounds::PlayLose() {
    if (AudioSource* source = _audioSource.Get()) {
        source->SetClip(LoseClip());
        source->Play();
    }
}

// ---- the window

const TemplateRegistration WinLoseWindow::_template{TemplatePath, [](GameObject& root) {
    UIBuilder::WindowRoot(root);
    auto& window = root.AddComponent<WinLoseWindow>();
    auto& source = root.AddComponent<AudioSource>();
    // The tunes go out through the sounds mixer, the output given to this source before anything
    // is played on it.
    source.SetOutputMixer(GameAudio::MixerSounds());
    auto& sounds = root.AddComponent<WinLoseSounds>();
    sounds.SetAudioSource(source);
    window._winLoseSounds = &sounds;
    UIBuilder::AddBackdrop(root);
    const Vector2 size{900, 1240};
    auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, size);

    auto& win = panel.AddChild("WinGroup");
    UIBuilder::Place(win, {0, 0}, {860, 1200});
    UIBuilder::TranslatedLabel(win, "TextTitle", kVictoryId, 84, {0, 480}, {800, 120});
    window._rewardRubiesCountWinText = &RewardLine(win);
    // Both groups start hidden; Run shows exactly one of them by giving them opposite states.
    win.SetActive(false);
    window._winGroup = &win;

    auto& lose = panel.AddChild("LoseGroup");
    UIBuilder::Place(lose, {0, 0}, {860, 1200});
    UIBuilder::TranslatedLabel(lose, "TextTitle", kDefeatId, 84, {0, 480}, {800, 120}, kLoseColor);
    window._rewardRubiesCountLoseText = &RewardLine(lose);
    lose.SetActive(false);
    window._loseGroup = &lose;

    // The memon line, the card row and the buttons hang on the panel and not on a result group, so
    // they do not depend on which group is shown.
    auto& memon = panel.AddChild("Memon");
    UIBuilder::Place(memon, {0, 330}, {400, 130});
    window._imageMemon = &UIBuilder::Icon(memon, "ImageMemon", "memon", {-60, 0}, {120, 120});
    // "x0" stands here until Run writes the real count in the same form, for example "x3".
    auto& count = UIBuilder::Label(memon, "TextCountMemon", "x0", 60, {90, 0}, {180, 110}, UIBuilder::BodyColor,
                                   TextAnchor::MiddleLeft);
    count.SetBold(true);
    window._countMemonText = &count;

    auto& cards = panel.AddChild("BossCardGroup");
    UIBuilder::Place(cards, {0, -10}, {840, 170});
    // The row places its children itself, so ShowBossCards only has to add cards under this
    // object.
    auto& row = cards.AddComponent<HorizontalLayoutGroup>(14.0f);
    row.SetChildAlignment(TextAnchor::UpperCenter);
    window._bossCardGroup = &cards;

    auto& menu = UIBuilder::TextButton(panel, "ButtonToMenu", "", kToTheMenuId, {0, -400}, {560, 130},
                                       UIBuilder::NeutralColor);
    window._rewardButton = &menu;
    auto& ads = UIBuilder::TextButton(panel, "ButtonAdsReward", "", kGetDoubleId, {0, -240}, {560, 130});
    UIBuilder::Icon(ads.gameObject(), "IconAds", "icon_ads", {-220, 0}, {80, 80});
    window._adsRewardButton = &ads;
    // The click handlers hold a Ref and test it before use, so a click that arrives after the
    // window is gone does nothing.
    Ref<WinLoseWindow> self(window);
    window.AddSubscription(menu.OnClick.Subscribe([self] {
        if (self) self->OnClickReward();
    }));
    window.AddSubscription(ads.OnClick.Subscribe([self] {
        if (self) self->OnClickAdsReward();
    }));
}};

void WinLoseWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IStaticDataService>(), container.Resolve<IPreGameCoreService>(),
              container.Resolve<ISceneLoaderService>(), container.Resolve<IAdsService>(),
              container.Resolve<IGameCoreService>(), container.Resolve<IMemonsFactoryService>());
}

void WinLoseWindow::Construct(std::shared_ptr<IStaticDataService> staticDataService,
                              std::shared_ptr<IPreGameCoreService> preGameCoreService,
                              std::shared_ptr<ISceneLoaderService> sceneLoaderService,
                              std::shared_ptr<IAdsService> adsService, std::shared_ptr<IGameCoreService> gameCoreService,
                              std::shared_ptr<IMemonsFactoryService> memonsFactoryService) {
    _staticDataService = std::move(staticDataService);
    _preGameCoreService = std::move(preGameCoreService);
    _sceneLoaderService = std::move(sceneLoaderService);
    _adsService = std::move(adsService);
    _gameCoreService = std::move(gameCoreService);
    _memonsFactoryService = std::move(memonsFactoryService);
}

// Looks the level up afresh on each call, by the number in the user's level data. The static data
// and pre-game services are used without a null check, so Construct must have run before this or
// either reward getter is called.
GameLevelData WinLoseWindow::GetLevelData() const {
    return _staticDataService->GameLevelsData()->GetLevelData(_preGameCoreService->LevelGameUserData()->GetNumberLevel());
}

void WinLoseWindow::Run(bool I_IsWin, TypeCharacter type, int collectedNumberMemon, int countMemons) {
    _isWin = I_IsWin;
    _type = type;
    _collectedNumberMemon = collectedNumberMemon;
    _countMemons = countMemons;
    if (GameObject* win = _winGroup.Get()) win->SetActive(I_IsWin);
    if (Text* count = _countMemonText.Get()) count->SetText("x" + std::to_string(countMemons));
    // -1 means that no memon was collected; the picture from the template then stays, while the
    // count is still written.
    if (collectedNumberMemon != -1 && _memonsFactoryService)
        if (Image* image = _imageMemon.Get())
            image->SetSprite(_memonsFactoryService->GetMemonImageByNumber(collectedNumberMemon, 1));
    if (GameObject* lose = _loseGroup.Get()) lose->SetActive(!I_IsWin);
    // The ad button's state is settled here as the window opens; a later change in availability
    // needs another call to UpdateAdsButton.
    UpdateAdsButton();
    if (I_IsWin) {
        // Only the label in the visible group is filled; the hidden group's count stays empty.
        if (Text* text = _rewardRubiesCountWinText.Get()) text->SetText(std::to_string(GetCountRewardWin()));
        if (WinLoseSounds* sounds = _winLoseSounds.Get()) sounds->PlayWin();
    } else {
        if (Text* text = _rewardRubiesCountLoseText.Get()) text->SetText(std::to_string(GetCountRewardLose()));
        if (WinLoseSounds* sounds = _winLoseSounds.Get()) sounds->PlayLose();
    }
    // The cards come from the survivalist's own kill data, so for other characters the row is left
    // empty.
    if (type == TypeCharacter::Survivalist) ShowBossCards();
    // The answer's value is ignored: an unattended run takes the same path as a tap on the menu
    // button, including its guard against leaving twice.
    NightAnswers::Ask(*this, [this](NightAnswer) { OnClickReward(); }, AnswerDelaySeconds);
}

void WinLoseWindow::UpdateAdsButton() {
    // A missing ads service counts as no ad, which hides the button.
    if (Button* ads = _adsRewardButton.Get()) ads->gameObject().SetActive(_adsService && _adsService->IsAvailableAds());
}

void WinLoseWindow::ShowBossCards() {
    Survivalist* mine = _gameCoreService ? _gameCoreService->GetMineSurvivalist() : nullptr;
    GameObject* group = _bossCardGroup.Get();
    // There may be no survivalist of the player's at this point, and then the row simply stays
    // empty.
    if (!mine || !group) return;
    // Adds one card per boss type in the kill data, with that type's face and count. Nothing is
    // cleared first, so a second call would add a second set of cards.
    for (const auto& [type, count] : mine->GetKillBossData()) {
        GameObject* object = Resources::Instantiate(CardBossPanel::TemplatePath, &group->transform());
        if (auto* panel = object->GetComponent<CardBossPanel>())
            panel->Run(_staticDataService->BossData()->GetDisplayData(type).IconFace, count);
    }
}

void WinLoseWindow::OnClickReward() {
    // a second tap while the menu loads goes nowhere new
    if (_leaving || !_sceneLoaderService) return;
    // Set before the load starts, so that a tap or an unattended answer arriving during it is
    // turned away by the check above.
    _leaving = true;
    _sceneLoaderService->LoadMenu();
}

void WinLoseWindow::OnClickAdsReward() {
    // Availability is asked again because it may have changed since the button was shown.
    if (_leaving || !_adsService || !_adsService->IsAvailableAds()) return;
    // The amount follows the stored result, so it matches the number on the visible group.
    const int reward = _isWin ? GetCountRewardWin() : GetCountRewardLose();
    // The callback keeps its own share of the loader and does not capture the window, so the menu
    // can still be loaded if the window is gone by the time it runs.
    std::shared_ptr<ISceneLoaderService> loader = _sceneLoaderService;
    _adsService->ShowRewardAdsWinLose(reward, [loader] {
        if (loader) loader->LoadMenu();
    });
}

}  // namespace nk
