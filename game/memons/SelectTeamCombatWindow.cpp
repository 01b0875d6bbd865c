/*
 * Shows the owned memons as tappable cards and the combat team above them, and starts the fight. A
 * tap changes the team only through the memons service; the service's added and removed events
 * then update the team list, so the two lists never call each other. The template builds the
 * objects, Construct supplies the services, and Run fills both lists and subscribes once. The
 * start button reads the team again, removes outdated cards, and then either starts the fight or
 * shows a message.
 */
#include "game/memons/SelectTeamCombatWindow.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/frame/ISceneLoaderService.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/MemonCombatGameCoreService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/MessageWindow.h"
#include "game/ui/TranslateComponent.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {
// The arena's card size, so a memon looks the same here and on the arena's list.
constexpr Vector2 kCardSize{150, 196};
// Five cards of 150 with four gaps of 14 take 806 of the 900 units of width, and two rows take 406
// of the team box's 430 in height.
constexpr Vector2 kCardSpacing{14, 14};
constexpr int kColumns = 5;
constexpr Vector2 kPanelSize{1000, 1640};
constexpr Color kListBackground = Color::Rgb(28, 23, 46);

// Adds an icon and a number on one line, named after the value, such as HpIcon and HpText. The
// text takes no raycasts, so it does not catch a tap meant for the card's button.
void ValueLine(GameObject& card, const std::string& name, const std::string& icon, int value, float y) {
    UIBuilder::Icon(card, name + "Icon", icon, {-42, y}, {34, 34});
    auto& text = UIBuilder::Label(card, name + "Text", std::to_string(value), 28, {22, y}, {100, 34});
    text.SetRaycastTarget(false);
}

// Shared by both lists so their columns match; the grid is returned so that a caller can add
// settings of its own.
GridLayoutGroup& CardGrid(GameObject& object) {
    auto& grid = object.AddComponent<GridLayoutGroup>(kCardSize, kCardSpacing);
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, kColumns);
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    grid.SetPadding({0, 0, 10, 10});
    return grid;
}

// Compares by Guid alone. A memon without a Guid matches nothing, not even another one without a
// Guid, so two such records are never taken for the same memon.
bool SameMemon(const MemonData& a, const MemonData& b) { return !a.Guid.empty() && a.Guid == b.Guid; }

// The live children of a list, in order: a card on its way out is already inactive.
std::vector<TeamCombatMemonCard*> CardsUnder(const GameObject* parent) {
    std::vector<TeamCombatMemonCard*> cards;
    // The parent's Ref may be empty, as when the template found no panel; the result is then an
    // empty list.
    if (!parent) return cards;
    for (Transform* child : parent->transform().Children()) {
        GameObject& object = child->GetGameObject();
        if (object.IsDestroyPending() || !object.ActiveSelf()) continue;
        if (auto* card = object.GetComponent<TeamCombatMemonCard>()) cards.push_back(card);
    }
    return cards;
}
}  // namespace

// ---- the card

TeamCombatMemonCard& TeamCombatMemonCard::Create(Transform& parent, const MemonData& memon, bool isSelectable,
                                                 std::shared_ptr<IMemonsFactoryService> memonsFactoryService) {
    // The object name uses only Number, so two owned memons of the same number give cards of the
    // same name; tell them apart by GetMemonData.
    GameObject& card = UIBuilder::Panel(parent.GetGameObject(), "Memon_" + std::to_string(memon.Number), {0, 0},
                                        kCardSize);
    auto& component = card.AddComponent<TeamCombatMemonCard>();
    component._memonData = memon;
    component._isSelectable = isSelectable;
    component._memonsFactoryService = std::move(memonsFactoryService);
    // Read from the member because the parameter has just been moved from and is now empty.
    IMemonsFactoryService* factory = component._memonsFactoryService.get();
    UIBuilder::Icon(card, "MemonImage", factory ? factory->GetMemonImageByNumber(memon.Number, memon.NumberTier) : "",
                    {0, 44}, {104, 104});
    ValueLine(card, "Defense", "arena_shield", memon.Defense, -22);
    ValueLine(card, "Hp", "arena_heart", memon.Hp, -52);
    ValueLine(card, "Dps", "arena_sword", memon.Dps, -82);
    // A team card ends here with no check mark and no button, so it cannot be tapped and IsChecked
    // stays false for it.
    if (!isSelectable) return component;

    component._checkMark = UIBuilder::Icon(card, "CheckMark", CheckMarkSprite, {50, 72}, {52, 52}).gameObject();
    // The mark starts from the saved team, so members chosen earlier are already checked when the
    // window opens.
    component.ShowSelectedTeamCombat(factory && factory->MemonIsInTeamCombat(memon));
    auto& button = card.AddComponent<Button>();
    Ref<TeamCombatMemonCard> self(component);
    component.AddSubscription(button.OnClick.Subscribe([self] {
        if (TeamCombatMemonCard* c = self.Get()) c->OnClick();
    }));
    return component;
}

// Also false when there is no mark at all, as on a team card.
bool TeamCombatMemonCard::IsChecked() const {
    const GameObject* mark = _checkMark.Get();
    return mark && mark->ActiveSelf();
}

void TeamCombatMemonCard::ShowSelectedTeamCombat(bool selected) {
    if (GameObject* mark = _checkMark.Get()) mark->SetActive(selected);
}

void TeamCombatMemonCard::OnClick() {
    // Tested here as well because the method is public and can be called without the button.
    if (!_isSelectable || !_memonsFactoryService) return;
    // The service raises its team events during these calls: the team list follows at once.
    if (_memonsFactoryService->MemonIsInTeamCombat(_memonData)) {
        _memonsFactoryService->RemoveMemonTeamCombat(_memonData);
        ShowSelectedTeamCombat(false);
        return;
    }
    // Off when refused: the team is full, or the memon is no longer owned.
    ShowSelectedTeamCombat(_memonsFactoryService->TryAddMemonTeamCombat(_memonData));
}

// ---- the window

const TemplateRegistration SelectTeamCombatWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& window = root.AddComponent<SelectTeamCombatWindow>();
        // Panel, TextTitle and ButtonClose are looked up by name below, so the names must match
        // what is built under the root. Without a Panel the template stops early and the Refs stay
        // empty, which is why the methods that use them test them first.
        Build(root, window, TemplatePath, Shape::Window);
        Transform* panelTransform = root.transform().Find("Panel");
        if (!panelTransform) return;
        GameObject& panel = panelTransform->GetGameObject();
        UIBuilder::Place(panel, {0, 0}, kPanelSize);
        if (Transform* title = panelTransform->Find("TextTitle")) {
            // Heights are worked out from half the panel, 820: the title lies at 745, the close
            // button at 780, the count at 680 and the start button at -720. Changing kPanelSize
            // moves them all.
            UIBuilder::Place(title->GetGameObject(), {0, kPanelSize.y / 2 - 75}, {700, 90});
            // Emptied here; the wording is left to the TranslateComponent added next.
            if (auto* text = title->GetGameObject().GetComponent<nk::Text>()) text->SetText("");
            title->GetGameObject().AddComponent<TranslateComponent>(TitleIdTranslate);
        }
        if (Transform* close = panelTransform->Find("ButtonClose"))
            UIBuilder::Place(close->GetGameObject(), {kPanelSize.x / 2 - 40, kPanelSize.y / 2 - 40}, {96, 96});
        window._countTeamText =
            UIBuilder::Label(panel, "TextCountTeam", "", 40, {0, kPanelSize.y / 2 - 140}, {400, 50});

        // The team: two rows of five hold the largest team.
        GameObject& teamBack = panel.AddChild("CombatTeamBackground");
        UIBuilder::Place(teamBack, {0, 420}, {900, 430});
        teamBack.AddComponent<Image>("ui_panel", kListBackground).SetRaycastTarget(false);
        GameObject& team = teamBack.AddChild("CombatTeam");
        team.AddComponent<RectTransform>().Stretch();
        CardGrid(team);
        window._combatTeamParent = team;

        // Every owned memon, scrolled when there are more than the view holds.
        auto view = UIBuilder::VerticalScroll(panel, "MemonsScroll", "Memons", {0, -180}, {900, 720}, kListBackground);
        // Only this grid grows with its cards, because it sits in a scroll view; the team's grid
        // keeps the size of its box.
        CardGrid(view.content).SetFitContent(true);
        window._memonsParent = view.content;

        window._buttonStartCombat = UIBuilder::TextButton(panel, "ButtonStartCombat", "Start the fight",
                                                          StartIdTranslate, {0, -kPanelSize.y / 2 + 100},
                                                          {560, 130});
    }};

// The scene loader is asked for with TryResolve because the window only holds it and never calls
// it; the other services are needed for the lists, the messages or the fight.
void SelectTeamCombatWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IMemonsFactoryService>(), container.Resolve<IUIFactoryService>(),
              container.TryResolve<ISceneLoaderService>(), container.Resolve<MemonCombatGameCoreService>(),
              container.Resolve<ITranslateService>());
}

void SelectTeamCombatWindow::Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                                       std::shared_ptr<IUIFactoryService> uiFactoryService,
                                       std::shared_ptr<ISceneLoaderService> sceneLoaderService,
                                       std::shared_ptr<MemonCombatGameCoreService> memonCombatGameCoreService,
                                       std::shared_ptr<ITranslateService> translateService) {
    _memonsFactoryService = std::move(memonsFactoryService);
    _uiFactoryService = std::move(uiFactoryService);
    _sceneLoaderService = std::move(sceneLoaderService);
    _memonCombatGameCoreService = std::move(memonCombatGameCoreService);
    _translateService = std::move(translateService);
}

void SelectTeamCombatWindow::Run() {
    Record("Run");
    // The lists and their subscriptions are made once.
    if (_hasRun || !_memonsFactoryService) return;
    // Set only after the service check, so a Run that came before Construct does not use up the
    // single chance and can be repeated.
    _hasRun = true;
    UpdateDisplaySelectableMemons();
    InitDisplayCombatTeam();
    if (Button* start = _buttonStartCombat.Get()) {
        Ref<SelectTeamCombatWindow> self(*this);
        AddSubscription(start->OnClick.Subscribe([self] {
            if (SelectTeamCombatWindow* window = self.Get()) window->OnClickStartCombat();
        }));
    }
}

// Rebuilds the whole list: the old cards go, and a card is made for each memon the service reports
// now.
void SelectTeamCombatWindow::UpdateDisplaySelectableMemons() {
    GameObject* parent = _memonsParent.Get();
    if (!parent || !_memonsFactoryService) return;
    // A separate vector, so the loop does not depend on the parent's child list staying the same
    // while its children are destroyed.
    const std::vector<Transform*> children = parent->transform().Children();
    for (Transform* child : children) {
        // Hidden first because destruction waits for the frame's end; until then the old cards
        // would share the grid with the new ones.
        child->GetGameObject().SetActive(false);
        Destroy(&child->GetGameObject());
    }
    std::vector<MemonData> memons = _memonsFactoryService->GetHasMemoms();
    // Stable, so memons created at the same time keep the service's order: times 5, 3, 5 become 3,
    // then the first 5, then the second.
    std::stable_sort(memons.begin(), memons.end(),
                     [](const MemonData& a, const MemonData& b) { return a.TimeCreated < b.TimeCreated; });
    for (const MemonData& memon : memons) CreateSelectableMemonDisplay(memon);
}

// Uses _memonsParent without a test, so the caller must have checked it, as
// UpdateDisplaySelectableMemons does.
TeamCombatMemonCard& SelectTeamCombatWindow::CreateSelectableMemonDisplay(const MemonData& memon) {
    return TeamCombatMemonCard::Create(_memonsParent->transform(), memon, true, _memonsFactoryService);
}

// Needs a live _combatTeamParent; both callers in this file check it before they get here.
TeamCombatMemonCard& SelectTeamCombatWindow::InstMemon(const MemonData& memon) {
    return TeamCombatMemonCard::Create(_combatTeamParent->transform(), memon, false, _memonsFactoryService);
}

// Meant to run once, which Run ensures through _hasRun. A second call would add every team card
// again and subscribe twice, so one added memon would give two cards.
void SelectTeamCombatWindow::InitDisplayCombatTeam() {
    if (!_combatTeamParent || !_memonsFactoryService) return;
    // The present members get their cards before the subscriptions are made, so each added event
    // afterwards stands for one more card.
    for (const MemonData& memon : _memonsFactoryService->GetCombatTeam())
        _currentMemonsInWindowCombat.emplace_back(InstMemon(memon));
    // Disposed with the window, so a later team change reaches nothing that is gone.
    Ref<SelectTeamCombatWindow> self(*this);
    AddSubscription(_memonsFactoryService->TeamCombatMemonAdded.Subscribe([self](const MemonData& memon) {
        if (SelectTeamCombatWindow* window = self.Get()) window->OnTeamCombatMemonAdded(memon);
    }));
    AddSubscription(_memonsFactoryService->TeamCombatMemonRemoved.Subscribe([self](const MemonData& memon) {
        if (SelectTeamCombatWindow* window = self.Get()) window->OnTeamCombatMemonRemoved(memon);
    }));
    UpdateCountTeam();
}

// The new card goes to the end of the list, and the count is written after that because it is
// taken from the list's size.
void SelectTeamCombatWindow::OnTeamCombatMemonAdded(const MemonData& memon) {
    if (!_combatTeamParent) return;
    _currentMemonsInWindowCombat.emplace_back(InstMemon(memon));
    UpdateCountTeam();
}

// Finds the card by Guid, not by position. When no card matches, the list and the count stay as
// they are.
void SelectTeamCombatWindow::OnTeamCombatMemonRemoved(const MemonData& memon) {
    auto it = std::find_if(_currentMemonsInWindowCombat.begin(), _currentMemonsInWindowCombat.end(),
                           [&](const Ref<TeamCombatMemonCard>& card) {
                               return card && SameMemon(card->GetMemonData(), memon);
                           });
    if (it == _currentMemonsInWindowCombat.end()) return;
    if (TeamCombatMemonCard* card = it->Get()) {
        // Out of the layout at once; gone at the frame's end.
        card->gameObject().SetActive(false);
        Destroy(&card->gameObject());
    }
    // Comes last because erasing invalidates the iterator the card was reached through.
    _currentMemonsInWindowCombat.erase(it);
    UpdateCountTeam();
}

// Only removes, never adds: with cards A, B, C and a team of A and C, card B goes and the count
// shows 2. Entries whose card no longer exists are dropped as well.
void SelectTeamCombatWindow::PruneCombatTeamDisplay(const std::vector<MemonData>& team) {
    for (auto it = _currentMemonsInWindowCombat.begin(); it != _currentMemonsInWindowCombat.end();) {
        TeamCombatMemonCard* card = it->Get();
        const bool kept = card && std::any_of(team.begin(), team.end(), [&](const MemonData& member) {
                              return SameMemon(member, card->GetMemonData());
                          });
        if (kept) {
            ++it;
            continue;
        }
        if (card) {
            card->gameObject().SetActive(false);
            Destroy(&card->gameObject());
        }
        it = _currentMemonsInWindowCombat.erase(it);
    }
    UpdateCountTeam();
}

// Counts the cards in the window, not the service's team, so it has to follow each change to the
// list. Three cards with a limit of 6 read "3 / 6".
void SelectTeamCombatWindow::UpdateCountTeam() {
    nk::Text* text = _countTeamText.Get();
    if (!text || !_memonsFactoryService) return;
    text->SetText(std::to_string(_currentMemonsInWindowCombat.size()) + " / " +
                  std::to_string(_memonsFactoryService->GetMaxSizeCombatTeam()));
}

// Checks run from cheap to costly: first whether a tap may count at all, then the team is read and
// the cards are matched to it, and only then is the size checked.
void SelectTeamCombatWindow::OnClickStartCombat() {
    Record("OnClickStartCombat");
    if (!_memonsFactoryService || !_memonCombatGameCoreService) return;
    // Once a fight is starting, or while the reason it cannot is on screen, a tap does nothing.
    if (_started) return;
    if (MessageWindow* message = _needMoreMessage.Get()) {
        WindowBase* base = message->GetWindowBase();
        // A message without a WindowBase counts as still open. One that is already closing no
        // longer blocks, so the player can try again during its closing.
        if (!base || !base->IsClosing()) return;
    }
    // A tap while this window is closing must not start a fight.
    if (WindowBase* base = GetWindowBase(); base && base->IsClosing()) return;
    // The read drops members that are no longer owned: they are neither counted nor sent.
    const std::vector<MemonData> team = _memonsFactoryService->GetCombatTeam();
    // Removes the cards of members that the read above dropped, so the count agrees with the team
    // whose size is checked next.
    PruneCombatTeamDisplay(team);
    if (_memonsFactoryService->CheckSizeCombatTeam()) {
        // Set before the start call, so a tap that comes in during it returns early. Nothing sets
        // it back, so one window starts at most one fight.
        _started = true;
        if (Button* start = _buttonStartCombat.Get()) start->SetInteractable(false);
        _memonCombatGameCoreService->StartCombatGame();
        return;
    }
    // The message is remembered so that further taps do not stack a second one on top of it.
    if (_uiFactoryService && _translateService)
        _needMoreMessage = _uiFactoryService->ShowMessageWindow(_translateService->GetTranslate(NeedMoreTeamCombatIdTranslate));
}

std::vector<TeamCombatMemonCard*> SelectTeamCombatWindow::SelectableCards() const {
    return CardsUnder(_memonsParent.Get());
}

std::vector<TeamCombatMemonCard*> SelectTeamCombatWindow::TeamCards() const {
    return CardsUnder(_combatTeamParent.Get());
}

}  // namespace nk
