#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/TimerQueue.h"
#include "engine/tween/Sequence.h"

namespace nk {

class Button;
class Image;
class IStaticDataService;
class Survivalist;
class Timer;

// The player's door repair: a tap starts it when allowed; the button's fill empties over the
// repair, then fills back over the cooldown while the timer counts the cooldown down.
class ButtonRepairDoor final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/RepairDoorButton";
    static constexpr int RepairTextId = 118;

    Ref<nk::Button> _button;
    Ref<Image> _fillButton;
    Ref<nk::Timer> _timer;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStaticDataService> staticDataService);
    void Run(Survivalist& survivalist);
    void OnClickButton();
    void StartShowFill(float durationAction, float cooldownSeconds);

    void OnDestroy() override;

private:
    Ref<Survivalist> _survivalist;
    std::shared_ptr<IStaticDataService> _staticDataService;
    Sequence seq;
    std::shared_ptr<TimerQueue::Entry> _timerStart;
    static const TemplateRegistration _template;
};

}  // namespace nk
