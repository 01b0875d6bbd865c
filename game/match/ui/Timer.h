#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Subscription.h"

namespace nk {

class GameObject;
class ITranslateService;
class Text;

// What a countdown does once it has run out.
enum class TypeTimerEnd { Disable = 0, Destroy = 1 };

// A countdown label in whole seconds ("mm:ss"): the night's clock in the HUD, and the cooldown
// label of action buttons (which put it beside their own label with Init).
class Timer final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/TimerEndGame";
    // The clock alone, for a button's cooldown.
    static constexpr const char* CooldownTemplatePath = "GamePlay/UI/TimerCooldown";
    static constexpr int LiveUntilDownIdTranslate = 194;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITranslateService> translateService);

    // For a timer built in code: the label it draws and what it does at the end.
    void Init(Text& textTimer, TypeTimerEnd typeTimerEnd, Text* textLiveUntilDown = nullptr);

    void Run(int timeSecond);
    void UpdateTextTimer();
    // Ends the countdown where it is (the night is over).
    void Stop();

    int CurrentTime() const { return _currentTime; }
    bool IsRunning() const { return _subIntervalSecond.Active(); }
    Text* TextTimer() const { return _textTimer.Get(); }
    // Seconds as "mm:ss"; an hour or more drops the hours; below zero reads 00:00.
    static std::string Format(int seconds);

    void OnDestroy() override;

private:
    void Tick();

    Ref<Text> _textLiveUntilDown;
    Ref<Text> _textTimer;
    TypeTimerEnd _typeTimerEnd = TypeTimerEnd::Disable;
    int _currentTime = 0;
    Subscription _subIntervalSecond;
    std::shared_ptr<ITranslateService> _translateService;
    static const TemplateRegistration _template;
    static const TemplateRegistration _cooldownTemplate;
};

}  // namespace nk
