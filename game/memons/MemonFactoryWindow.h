#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/data/BottleData.h"
#include "game/data/MemonData.h"

namespace nk {

class BottleMemon;
class GameObject;
class IMemonsFactoryService;
class IUIFactoryService;
class MemonInFactoryWindow;
class MemonTutorialHand;
class RectTransform;

// The memon factory: every owned memon and waiting bottle as a card (memons first, then bottles,
// oldest first), merged by dragging one card onto another. It runs the first-merge tutorial and
// the bottle tutorial that follows the first arena fight.
class MemonFactoryWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "MemonsFactoryWindow";
    static constexpr const char* BottleHandPath = "FactoryBottleHand";
    static constexpr int TitleId = 27;
    static constexpr int Columns = 5;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);

    void Run();
    void UpdateDisplay();
    void CreateMemonDisplay(const MemonData& memon);
    void CreateBottleDisplay(const BottleData& bottle);
    void SetBlockItems(bool block);
    void SetBlockBottlesInWindow(bool block);
    void SetBlockMemonsInWindow(bool block);
    // A debugging action: a tier-1 bottle, then the list again.
    void CreateBottle();

    // The live cards, in list order.
    std::vector<MemonInFactoryWindow*> MemonCards() const;
    std::vector<BottleMemon*> BottleCards() const;
    GameObject* CurrentHandTutorialBottle() const { return _currentHandTutorialBottle.Get(); }
    // The hand of a running merge tutorial, if any.
    MemonTutorialHand* TutorialHand() const { return _tutorialHand.Get(); }

    void OnDestroy() override;

private:
    static const TemplateRegistration _template;

    void ShowTutorialMergeMemon();
    void StartTutorialMergeBottle();
    void BottleTutorialStep(int step);
    // False when the window is going: no tutorial step starts then.
    bool Staying() const;
    bool HandTutorialBottleStays() const;
    MemonTutorialHand* MakeHand(Component& from, Component& to, int nextStep);

    Ref<GameObject> _memonsParent;
    Ref<GameObject> _currentHandTutorialBottle;
    Ref<MemonTutorialHand> _tutorialHand;
    std::vector<Ref<MemonInFactoryWindow>> _bottleTutorialMemons;
    bool _bottleTutorialRunning = false;
    bool _closing = false;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
};

}  // namespace nk
