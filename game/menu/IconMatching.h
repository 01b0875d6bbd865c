/*
 * Declares the component behind a lobby icon, used for bosses and survivalists alike. A Run method
 * starts it and may be called again to show another character; the getters expose the current
 * state. Two template paths lead to the same class, one for each side.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Subscription.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"

namespace nk {

// Pointers and Ref members need no more than these declarations.
class GameObject;
class IStaticDataService;
class IStatsService;
class Image;
class Text;

// A player's place in the lobby: a question mark while the player is being "found", then the
// character's face and a name (the player's own at once, opponents after 1 to 3 s).
class IconMatching final : public Component, public Injectable {
public:
    static constexpr const char* BossTemplatePath = "IconBossPlayerMathing";
    static constexpr const char* SurvivalistTemplatePath = "IconSurvivalistPlayerMathing";
    // Bounds of the random wait for opponents; the player's own icon ignores them.
    static constexpr float MinRevealSeconds = 1.0f;
    static constexpr float MaxRevealSeconds = 3.0f;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStaticDataService> staticDataService,
                   std::shared_ptr<IStatsService> statsService);

    // Picks the boss side; isSelf decides between an immediate reveal and a delayed one.
    void RunBossIcon(TypeBoss typeBoss, bool isSelf);
    void RunSurvivalistIcon(SurvivalistType survivalistType, bool isSelf);
    void OnDestroy() override;

    bool IsBoss() const { return _isBoss; }
    TypeBoss GetTypeBoss() const { return _typeBoss; }
    SurvivalistType GetSurvivalistType() const { return _survivalistType; }
    bool IsSelf() const { return _isSelf; }
    // False from the start of a run until the face and name have been set.
    bool IsRevealed() const { return _revealed; }
    // Seconds chosen by the latest run: 0 for the player's own icon, and also 0 before the first
    // run.
    float RevealDelay() const { return _delay; }
    Image* ImageIcon() const { return _imageIcon.Get(); }
    Text* TextName() const { return _textName.Get(); }
    GameObject* SignQuestion() const { return _signQuestion.Get(); }
    GameObject* Glow() const { return _glow.Get(); }

private:
    static void Build(GameObject& root, Color frame);
    void Begin(bool isSelf);
    void Reveal();

    Ref<Image> _imageIcon;
    Ref<Text> _textName;
    Ref<GameObject> _signQuestion;
    Ref<GameObject> _glow;
    // Meaningful while _isBoss is true; otherwise it is the initial value or left over from an
    // earlier run.
    TypeBoss _typeBoss{};
    SurvivalistType _survivalistType{};
    bool _isBoss = false;
    bool _isSelf = false;
    bool _revealed = false;
    float _delay = 0;
    // Kept as a member so that a new run or the icon's destruction can cancel the pending reveal.
    Subscription _revealTimer;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IStatsService> _statsService;
    static const TemplateRegistration _template0;
    static const TemplateRegistration _template1;
};

}  // namespace nk
