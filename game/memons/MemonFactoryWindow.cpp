/*
 * Builds the factory window, keeps its cards in step with the memon service and guides the player
 * through two merge tutorials. The template lays out the panel and grid, injection supplies the
 * services, and Run, which needs them, fills the list, subscribes to new bottles and memons and
 * may start a tutorial. A tutorial blocks all cards but one pair and shows a hand between them;
 * the destruction of that hand triggers what comes next. Once the window is closing or being
 * destroyed, that chain stops.
 */
#include "game/memons/MemonFactoryWindow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/MemonTutorialHand.h"
#include "game/memons/factory/FactoryCards.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {
constexpr Vector2 kPanelSize{1020, 1500};
constexpr Vector2 kSpacing{12, 16};

// The hand lies over a card, so it must not catch raycasts, or it would take the touches meant for
// the card.
const TemplateRegistration bottleHand{MemonFactoryWindow::BottleHandPath, [](GameObject& root) {
                                          auto& rect = root.AddComponent<RectTransform>();
                                          rect.SetSizeDelta({110, 110});
                                          root.AddComponent<Image>(MemonTutorialHand::Sprite).SetRaycastTarget(false);
                                      }};

// Collects the components in child order. Objects waiting for destruction are passed over, because
// after UpdateDisplay the old cards can still hang under the parent beside their replacements. A
// null parent gives an empty list.
template <typename T>
std::vector<T*> CardsUnder(const GameObject* parent) {
    std::vector<T*> cards;
    if (!parent) return cards;
    for (Transform* child : parent->transform().Children()) {
        GameObject& object = child->GetGameObject();
        if (object.IsDestroyPending()) continue;
        if (auto* card = object.GetComponent<T>()) cards.push_back(card);
    }
    return cards;
}
}  // namespace

const TemplateRegistration MemonFactoryWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<MemonFactoryWindow>();
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleId, 64, {0, kPanelSize.y / 2 - 80}, {760, 100});
        GameObject& list = panel.AddChild("Memons");
        // With a 1020 by 1500 panel the list is 980 by 1280. Five columns have four gaps of 12
        // between them, which leaves 932 for the cards, or 186.4 each at most.
        UIBuilder::Place(list, {0, -40}, {kPanelSize.x - 40, kPanelSize.y - 220});
        auto& grid = list.AddComponent<GridLayoutGroup>(MemonInFactoryWindow::Size, kSpacing);
        grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, Columns);
        grid.SetChildAlignment(TextAnchor::UpperCenter);
        window._memonsParent = list;
        auto& close = UIBuilder::CloseButton(panel, kPanelSize);
        // The callbacks hold Refs and test them, so a click or close event that arrives after the
        // object is gone does nothing.
        Ref<WindowBase> base(windowBase);
        Ref<MemonFactoryWindow> self(window);
        window.AddSubscription(close.OnClick.Subscribe([base] {
            if (base) base->Close();
        }));
        // Closing is noted at once, since the window object can outlive its Closed event; Staying
        // reads this flag.
        window.AddSubscription(windowBase.Closed.Subscribe([self] {
            if (self) self->_closing = true;
        }));
    }};

void MemonFactoryWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IMemonsFactoryService>(), container.Resolve<IUIFactoryService>());
}

void MemonFactoryWindow::Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                                   std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _memonsFactoryService = std::move(memonsFactoryService);
    _uiFactoryService = std::move(uiFactoryService);
}

// Call it once, after injection: a second call would subscribe again and show each new card twice.
// Without a service it does nothing. The list is filled before the tutorials start, because they
// pick their pairs from the cards on show.
void MemonFactoryWindow::Run() {
    if (!_memonsFactoryService) return;
    UpdateDisplay();
    Ref<MemonFactoryWindow> self(*this);
    AddSubscription(_memonsFactoryService->CreatedBottle.Subscribe([self](const BottleData& bottle) {
        if (self) self->CreateBottleDisplay(bottle);
    }));
    AddSubscription(_memonsFactoryService->CreatedMemon.Subscribe([self](const MemonData& memon) {
        if (self) self->CreateMemonDisplay(memon);
    }));
    if (_memonsFactoryService->CountMemonsMoreOne() && !_memonsFactoryService->ShownTutorial())
        ShowTutorialMergeMemon();
    if (_memonsFactoryService->IsFirstTime4Memons()) StartTutorialMergeBottle();
}

// Rebuilds the list from the service's data instead of patching it. The sorts work on local
// copies, so the service's own order is untouched, and entries with equal creation times keep the
// order the service gave them.
void MemonFactoryWindow::UpdateDisplay() {
    GameObject* parent = _memonsParent.Get();
    if (!parent || !_memonsFactoryService) return;
    for (Transform* child : parent->transform().Children()) Destroy(&child->GetGameObject());
    auto byTime = [](const auto& a, const auto& b) { return a.TimeCreated < b.TimeCreated; };
    auto memons = _memonsFactoryService->GetHasMemoms();
    std::stable_sort(memons.begin(), memons.end(), byTime);
    for (const MemonData& memon : memons) CreateMemonDisplay(memon);
    auto bottles = _memonsFactoryService->GetHasBottles();
    std::stable_sort(bottles.begin(), bottles.end(), byTime);
    for (const BottleData& bottle : bottles) CreateBottleDisplay(bottle);
}

void MemonFactoryWindow::CreateMemonDisplay(const MemonData& memon) {
    if (GameObject* parent = _memonsParent.Get())
        MemonInFactoryWindow::Create(parent->transform(), memon, _memonsFactoryService, _uiFactoryService);
}

void MemonFactoryWindow::CreateBottleDisplay(const BottleData& bottle) {
    GameObject* parent = _memonsParent.Get();
    if (!parent) return;
    BottleMemon& card = BottleMemon::Create(parent->transform(), bottle, _memonsFactoryService, _uiFactoryService);
    // The pointing hand is for players who have not opened a bottle yet, and one is enough: while
    // the present hand stays, further bottles get none.
    if (_memonsFactoryService->IsFirstBottleOpened() || HandTutorialBottleStays()) return;
    // The hand goes with its card; a later card then gets a new one.
    _currentHandTutorialBottle = Resources::Instantiate(BottleHandPath, &card.transform(), std::nullopt, false);
    if (GameObject* hand = _currentHandTutorialBottle.Get())
        if (auto* rect = hand->GetComponent<RectTransform>()) rect->SetAnchoredPosition({30, -20});
}

// Tells whether the hand will still be there after the current merge. It needs a live hand, a card
// above it in the hierarchy and that card's bottle still stored under the same Id.
bool MemonFactoryWindow::HandTutorialBottleStays() const {
    GameObject* hand = _currentHandTutorialBottle.Get();
    if (!hand || hand->IsDestroyPending()) return false;
    // A merge announces its bottle before it removes the cards it merged: a hand on a card whose
    // bottle is no longer stored is going.
    const BottleMemon* card = hand->GetComponentInParent<BottleMemon>();
    if (!card) return false;
    for (const BottleData& stored : _memonsFactoryService->GetHasBottles())
        if (stored.Id == card->GetBottleData().Id) return true;
    return false;
}

std::vector<MemonInFactoryWindow*> MemonFactoryWindow::MemonCards() const {
    return CardsUnder<MemonInFactoryWindow>(_memonsParent.Get());
}

std::vector<BottleMemon*> MemonFactoryWindow::BottleCards() const {
    return CardsUnder<BottleMemon>(_memonsParent.Get());
}

void MemonFactoryWindow::SetBlockItems(bool block) {
    SetBlockBottlesInWindow(block);
    SetBlockMemonsInWindow(block);
}

void MemonFactoryWindow::SetBlockBottlesInWindow(bool block) {
    for (BottleMemon* card : BottleCards()) card->SetBlock(block);
}

void MemonFactoryWindow::SetBlockMemonsInWindow(bool block) {
    for (MemonInFactoryWindow* card : MemonCards()) card->SetBlock(block);
}

void MemonFactoryWindow::CreateBottle() {
    _memonsFactoryService->TestCreateOnlyBottle();
    UpdateDisplay();
}

// Checks both signs of leaving, because a window may be closed and not yet destroyed, or destroyed
// without having been closed.
bool MemonFactoryWindow::Staying() const {
    return !_closing && !gameObject().IsDestroyPending();
}

// Shows a hand leading from one card to the other and sets what follows when it is destroyed: 0
// frees all cards, another number runs that bottle tutorial step. Returns null if a rect, the UI
// service or the hand itself is lacking; callers must then lift the block they set, as no callback
// will.
MemonTutorialHand* MemonFactoryWindow::MakeHand(Component& from, Component& to, int nextStep) {
    auto* fromRect = from.gameObject().GetComponent<RectTransform>();
    auto* toRect = to.gameObject().GetComponent<RectTransform>();
    if (!fromRect || !toRect || !_uiFactoryService) return nullptr;
    GameObject* object = _uiFactoryService->CreateMemonTutorialHand(*fromRect, *toRect, &from.transform());
    auto* hand = object ? object->GetComponent<MemonTutorialHand>() : nullptr;
    if (!hand) return nullptr;
    _tutorialHand = *hand;
    Ref<MemonFactoryWindow> self(*this);
    hand->Destroyed.Add(*this, [self, nextStep] {
        MemonFactoryWindow* window = self.Get();
        // A window on its way out starts no step: its cards are going too.
        if (!window || !window->Staying()) return;
        if (nextStep == 0) {
            window->SetBlockItems(false);
            return;
        }
        window->BottleTutorialStep(nextStep);
    });
    return hand;
}

// Uses the first two tier-1 cards in list order. With tiers 1, 2, 1 the hand leads from the third
// card to the first and the second stays blocked. With fewer than two it returns before blocking
// anything.
void MemonFactoryWindow::ShowTutorialMergeMemon() {
    std::vector<MemonInFactoryWindow*> tierOne;
    for (MemonInFactoryWindow* card : MemonCards())
        if (card->GetMemonData().NumberTier == 1) tierOne.push_back(card);
    if (tierOne.size() < 2) return;
    SetBlockItems(true);
    tierOne[0]->SetBlock(false);
    tierOne[1]->SetBlock(false);
    if (!MakeHand(*tierOne[1], *tierOne[0], 0)) SetBlockItems(false);
}

// Fixes the order, newest first, before any merge. Indices 0 and 1 serve step 1, and 2 and 3 serve
// step 2, so memons that appear in between cannot shift the pairs. Refs are stored because the
// merges destroy some of these cards.
void MemonFactoryWindow::StartTutorialMergeBottle() {
    auto cards = MemonCards();
    std::stable_sort(cards.begin(), cards.end(), [](MemonInFactoryWindow* a, MemonInFactoryWindow* b) {
        return a->GetMemonData().TimeCreated > b->GetMemonData().TimeCreated;
    });
    _bottleTutorialMemons.clear();
    for (MemonInFactoryWindow* card : cards) _bottleTutorialMemons.emplace_back(*card);
    _bottleTutorialRunning = true;
    BottleTutorialStep(1);
}

// Step 1 leads memon 1 onto memon 0, step 2 leads memon 3 onto memon 2, and step 3 joins two
// tier-1 bottles. Step 4 matches no branch, so no hand is made and the code at the end finishes
// the tutorial. A missing card at an earlier step ends it the same way.
void MemonFactoryWindow::BottleTutorialStep(int step) {
    // Gives null for an index past the end, a card that is gone or one about to go, so a short
    // list or a used card ends the tutorial instead of being dereferenced.
    auto memon = [this](size_t i) -> MemonInFactoryWindow* {
        if (i >= _bottleTutorialMemons.size()) return nullptr;
        MemonInFactoryWindow* card = _bottleTutorialMemons[i].Get();
        return card && !card->gameObject().IsDestroyPending() ? card : nullptr;
    };
    // Progress is stored from step 2 on and capped at 3, so the closing step 4 stores 3 again.
    if (step >= 2) _memonsFactoryService->SetCurrentStepTutorialMergeBottle(std::min(step, 3));
    MemonTutorialHand* hand = nullptr;
    if (step == 1 || step == 2) {
        const size_t first = step == 1 ? 0 : 2;
        MemonInFactoryWindow* to = memon(first);
        MemonInFactoryWindow* from = memon(first + 1);
        SetBlockItems(true);
        if (to && from) {
            to->SetBlock(false);
            from->SetBlock(false);
            hand = MakeHand(*from, *to, step + 1);
        }
    } else if (step == 3) {
        std::vector<BottleMemon*> bottles;
        for (BottleMemon* card : BottleCards())
            if (card->GetBottleData().NumberTier == 1) bottles.push_back(card);
        // Newest first, so the bottles from the two merges just made are chosen ahead of older
        // ones.
        std::stable_sort(bottles.begin(), bottles.end(), [](BottleMemon* a, BottleMemon* b) {
            return a->GetBottleData().TimeCreated > b->GetBottleData().TimeCreated;
        });
        SetBlockItems(true);
        if (bottles.size() >= 2) {
            bottles[0]->SetBlock(false);
            bottles[1]->SetBlock(false);
            hand = MakeHand(*bottles[0], *bottles[1], 4);
        }
    }
    if (hand) return;
    // Done, or its cards are missing: every card is free again.
    _bottleTutorialRunning = false;
    SetBlockItems(false);
}

// The flag is cleared when the steps run out, so a finished tutorial stores nothing here.
void MemonFactoryWindow::OnDestroy() {
    // Closed halfway, the bottle tutorial is not offered again.
    if (_bottleTutorialRunning && _memonsFactoryService) _memonsFactoryService->SetCurrentStepTutorialMergeBottle(3);
}

}  // namespace nk
