#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/economy/ButtonTalentData.h"

namespace nk {

class ButtonTalent;
class CanvasGroup;
class GameObject;
class IStatsService;
class ITalentService;
class IUIFactoryService;
class RectTransform;

// One night's block of the talent window: its talents as a tree laid out by depth, each with a
// rope to the talent it needs first; faded while the night is not reached.
class TalentNightInWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "TalentNightInWindow";
    static constexpr float Width = 960;
    static constexpr float ReachedAlpha = 1.0f;
    static constexpr float LockedAlpha = 0.3f;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITalentService> talentService, std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<IStatsService> statsService);

    // positionNight counts from 1 in the table's order of nights.
    void Run(int positionNight);
    int GetPreviousPriority(int previousNumber) const;
    void SetHeight(float height);

    int NumberNight() const { return _numberNight; }
    int MaxPriority() const { return _maxPriority; }
    float Height() const;
    const std::vector<ButtonTalentData>& ButtonTalentDatas() const { return _buttonTalentDatas; }
    const std::vector<Ref<ButtonTalent>>& Buttons() const { return _buttons; }
    CanvasGroup* Group() const { return _canvasGroup.Get(); }
    GameObject* Ropes() const { return _ropes.Get(); }

    // The horizontal slots of the nodes on one level, by their count (1 to 3).
    static const std::map<int, std::vector<float>>& PosXByCountInPriority();

private:
    void CreateRope(const ButtonTalentData& node);

    Ref<GameObject> _ropes;
    Ref<GameObject> _buttonsParent;
    Ref<CanvasGroup> _canvasGroup;
    std::vector<int> _numbersTalents;
    std::vector<ButtonTalentData> _buttonTalentDatas;
    std::vector<Ref<ButtonTalent>> _buttons;
    int _maxPriority = 0;
    int _numberNight = 0;
    bool _ran = false;
    std::shared_ptr<ITalentService> _talentService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IStatsService> _statsService;
    static const TemplateRegistration _template;
};

}  // namespace nk
