/*
 * Lays out one night's talents as a tree and shows it. Run takes the night's talents in ascending
 * number, gives each a depth one greater than its predecessor's, creates the buttons level by
 * level, and then adds the ropes, the block's height and its fade. The ascending order matters
 * because a depth is looked up among the nodes stored so far. Construct has to supply the talent
 * service before Run, and Run builds the block only once.
 */
#include "game/economy/TalentNightInWindow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/IStatsService.h"
#include "game/economy/ButtonTalent.h"
#include "game/economy/ITalentService.h"
#include "game/economy/TalentServiceData.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

namespace {
constexpr Color kBlockColor = Color::Rgb(34, 28, 54, 235);
constexpr Color kRopeColor = Color::Rgb(196, 150, 92);
constexpr float kRopeWidth = 18;
// This is 180 / pi, for turning the result of atan2 into degrees.
constexpr float kRadiansToDegrees = 57.295776f;
}  // namespace

// Neighbouring slots are one unit apart and centred on 0: two nodes sit at -0.5 and 0.5, three at
// -1, 0 and 1.
const std::map<int, std::vector<float>>& TalentNightInWindow::PosXByCountInPriority() {
    static const std::map<int, std::vector<float>> slots = {
        {1, {0.0f}}, {2, {-0.5f, 0.5f}}, {3, {-1.0f, 0.0f, 1.0f}}};
    return slots;
}

const TemplateRegistration TalentNightInWindow::_template{
    TemplatePath, [](GameObject& root) {
        // Hangs from the top of its parent; the talent window stacks the blocks.
        root.AddComponent<RectTransform>().Place({0.5f, 1.0f}, {0, 0}, {Width, 450}, {0.5f, 1.0f});
        root.AddComponent<Image>("ui_panel", kBlockColor);
        auto& block = root.AddComponent<TalentNightInWindow>();
        block._canvasGroup = &root.AddComponent<CanvasGroup>();
        auto& ropes = root.AddChild("Ropes");
        // Stretched over the block, so the top centre from which the ropes are placed stays the
        // block's own top centre after SetHeight.
        ropes.AddComponent<RectTransform>().Stretch();
        block._ropes = &ropes;
    }};

void TalentNightInWindow::InjectFrom(Container& container) {
    // Only the UI factory is looked up as optional: without it Run still fills the node data and
    // draws the ropes, but creates no buttons.
    Construct(container.Resolve<ITalentService>(), container.TryResolve<IUIFactoryService>(),
              container.Resolve<IStatsService>());
}

void TalentNightInWindow::Construct(std::shared_ptr<ITalentService> talentService,
                                    std::shared_ptr<IUIFactoryService> uiFactoryService,
                                    std::shared_ptr<IStatsService> statsService) {
    _talentService = std::move(talentService);
    _uiFactoryService = std::move(uiFactoryService);
    _statsService = std::move(statsService);
}

// Searches the nodes Run has stored up to now, so it can answer only for talents handled earlier.
int TalentNightInWindow::GetPreviousPriority(int previousNumber) const {
    for (const auto& node : _buttonTalentDatas)
        if (node.TalentData.NumberTalent == previousNumber) return node.Priority;
    // The table check at load makes every predecessor a smaller talent of the same night.
    throw std::logic_error(Str("talent ", previousNumber, " is not an earlier talent of night ", _numberNight));
}

float TalentNightInWindow::Height() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    return rect ? rect->SizeDelta().y : 0.0f;
}

void TalentNightInWindow::SetHeight(float height) {
    if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

void TalentNightInWindow::Run(int positionNight) {
    // Without a talent service _ran stays false, so Run can still build the block after Construct.
    // Once it is set, a second call cannot append the same nodes and buttons again.
    if (_ran || !_talentService) return;
    _ran = true;
    const auto& nights = _talentService->GetTalentServiceData().NightTalentDatas;
    // Position 1 is index 0 of the table; a position outside 1 to the number of nights is logged
    // and leaves the block empty.
    if (positionNight < 1 || positionNight > static_cast<int>(nights.size())) {
        Log::Warning(Str("talent window: there is no night block ", positionNight));
        return;
    }
    const NightTalentData& night = nights[static_cast<size_t>(positionNight - 1)];
    _numberNight = night.NumberNight;
    _numbersTalents.clear();
    for (const auto& talent : night.TalentDatas) _numbersTalents.push_back(talent.NumberTalent);
    // The table may list talents in any order, but GetPreviousPriority needs the predecessor to be
    // stored before its followers.
    std::sort(_numbersTalents.begin(), _numbersTalents.end());

    _maxPriority = 0;
    for (int number : _numbersTalents) {
        const TalentData* data = _talentService->GetTalentData(number);
        if (!data) continue;
        ButtonTalentData node;
        node.TalentData = *data;
        node.NumberNight = _numberNight;
        // Talent 1 without a predecessor gets depth 0, talent 2 after 1 gets 1, and talent 3 after
        // 2 gets 2.
        node.Priority = data->PreviousNumberTalent == -1 ? 0 : GetPreviousPriority(data->PreviousNumberTalent) + 1;
        _maxPriority = std::max(_maxPriority, node.Priority);
        _buttonTalentDatas.push_back(std::move(node));
    }

    const auto& slots = PosXByCountInPriority();
    for (int level = 0; level <= _maxPriority; ++level) {
        // Pointers into _buttonTalentDatas are good here because the vector no longer grows after
        // the loop above.
        std::vector<ButtonTalentData*> onLevel;
        for (auto& node : _buttonTalentDatas)
            if (node.Priority == level) onLevel.push_back(&node);
        const auto slot = slots.find(static_cast<int>(onLevel.size()));
        if (slot == slots.end()) continue;  // an empty level (never with a checked table)
        for (size_t i = 0; i < onLevel.size(); ++i) {
            // The slot is written into the node before the button is created from it. Nodes keep
            // their ascending order, so the smallest number on a level gets the leftmost slot.
            onLevel[i]->DeltaX = slot->second[i];
            if (!_uiFactoryService) continue;
            ButtonTalent* button = _uiFactoryService->CreateTalentButton(*onLevel[i], transform());
            if (!button) continue;
            _buttons.emplace_back(*button);
            // Talents without a predecessor are the night's main ones and are given its number.
            if (level == 0) button->SetMainTalent(_numberNight);
        }
    }
    // A separate pass, since a rope needs the final positions of both its ends. Nodes at depth 0
    // have no predecessor and get no rope.
    for (const auto& node : _buttonTalentDatas)
        if (node.Priority > 0) CreateRope(node);

    // One level needs 450, the height set in the template, and each further level adds one
    // Spacing: a greatest depth of 2 gives 2 * Spacing + 450.
    SetHeight(static_cast<float>(_maxPriority) * ButtonTalentData::Spacing + 450.0f);
    // Night 3 counts as reached from user level 3 on; without a stats service the block stays
    // faded.
    const bool reached = _statsService && _statsService->CurrentLevelUser() >= _numberNight;
    if (CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(reached ? ReachedAlpha : LockedAlpha);
}

// Draws the rope as a thin image as long as the distance between the two nodes, turned towards the
// predecessor. It gives up quietly if the parent object or the predecessor is not found.
void TalentNightInWindow::CreateRope(const ButtonTalentData& node) {
    GameObject* ropes = _ropes.Get();
    if (!ropes) return;
    const ButtonTalentData* previous = nullptr;
    for (const auto& other : _buttonTalentDatas)
        if (other.TalentData.NumberTalent == node.TalentData.PreviousNumberTalent) previous = &other;
    if (!previous) return;
    const Vector2 from = node.AnchoredPosition();
    const Vector2 to = previous->AnchoredPosition();
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    auto& rope = ropes->AddChild("Rope" + std::to_string(node.TalentData.NumberTalent));
    // Pivot at its foot, on the node; it reaches up to the predecessor.
    rope.AddComponent<RectTransform>().Place({0.5f, 1.0f}, from, {kRopeWidth, std::sqrt(dx * dx + dy * dy)},
                                             {0.5f, 0.0f});
    // With dx first, atan2 measures from straight up: a predecessor directly above gives 0, and dx
    // = dy = 100 gives 45 degrees, negated to -45 so that the rope leans right where positive
    // angles turn counter-clockwise.
    rope.transform().SetLocalRotation(-std::atan2(dx, dy) * kRadiansToDegrees);
    // The rope is left out of raycasts, so it does not take clicks meant for a button.
    rope.AddComponent<Image>("ui_button", kRopeColor).SetRaycastTarget(false);
    rope.transform().SetAsFirstSibling();
}

}  // namespace nk
