#pragma once
#include <memory>
#include <vector>

#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/data/MemonData.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class Button;
class GameObject;
class IMemonsFactoryService;
class ISceneLoaderService;
class ITranslateService;
class IUIFactoryService;
class MemonCombatGameCoreService;
class MessageWindow;
class Text;
class Transform;

// A memon's card in the team window: its picture and combat values as the arena shows them. A
// selectable card also carries a check mark for team membership and toggles membership when
// tapped; a team card ignores taps. Neither is draggable.
class TeamCombatMemonCard final : public Component {
public:
    static constexpr const char* CheckMarkSprite = "arena_team_check";

    static TeamCombatMemonCard& Create(Transform& parent, const MemonData& memon, bool isSelectable,
                                       std::shared_ptr<IMemonsFactoryService> memonsFactoryService);

    const MemonData& GetMemonData() const { return _memonData; }
    bool IsSelectable() const { return _isSelectable; }
    // The check mark is showing.
    bool IsChecked() const;
    // A selectable card's tap: out of the team when in it, else in when the size limit allows.
    void OnClick();

private:
    void ShowSelectedTeamCombat(bool selected);

    MemonData _memonData{MemonData::NoGuid{}};
    bool _isSelectable = false;
    Ref<GameObject> _checkMark;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
};

// The arena team selection: every owned memon as a selectable card (oldest first), the saved
// combat team above them, and the start button, which starts a fight with at least five members
// and otherwise says why not. The window stays until closed or until the arena scene replaces it.
class SelectTeamCombatWindow final : public PlaceholderWindow, public Injectable {
public:
    static constexpr const char* TemplatePath = "SelectMemonCombatWindow";
    static constexpr int NeedMoreTeamCombatIdTranslate = 200;
    static constexpr int TitleIdTranslate = 196;
    static constexpr int StartIdTranslate = 197;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<ISceneLoaderService> sceneLoaderService,
                   std::shared_ptr<MemonCombatGameCoreService> memonCombatGameCoreService,
                   std::shared_ptr<ITranslateService> translateService);

    void Run();
    void UpdateDisplaySelectableMemons();
    void InitDisplayCombatTeam();
    TeamCombatMemonCard& InstMemon(const MemonData& memon);
    TeamCombatMemonCard& CreateSelectableMemonDisplay(const MemonData& memon);
    void OnClickStartCombat();

    // The cards, in list order (cards on their way out are left out).
    std::vector<TeamCombatMemonCard*> SelectableCards() const;
    std::vector<TeamCombatMemonCard*> TeamCards() const;

    Ref<GameObject> _memonsParent;
    Ref<GameObject> _combatTeamParent;
    Ref<Button> _buttonStartCombat;
    Ref<nk::Text> _countTeamText;

private:
    void OnTeamCombatMemonAdded(const MemonData& memon);
    void OnTeamCombatMemonRemoved(const MemonData& memon);
    // Drops the team cards of memons the team no longer holds (merged away meanwhile).
    void PruneCombatTeamDisplay(const std::vector<MemonData>& team);
    void UpdateCountTeam();

    static const TemplateRegistration _template;
    std::vector<Ref<TeamCombatMemonCard>> _currentMemonsInWindowCombat;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<ISceneLoaderService> _sceneLoaderService;  // held, not used
    std::shared_ptr<MemonCombatGameCoreService> _memonCombatGameCoreService;
    std::shared_ptr<ITranslateService> _translateService;
    Ref<MessageWindow> _needMoreMessage;
    bool _hasRun = false;
    bool _started = false;
};

}  // namespace nk
