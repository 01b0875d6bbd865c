#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Subscription.h"

namespace nk {

class IAttemptsService;
class IStatsService;
class Text;

// The menu's attempts counter: the count, and while attempts regenerate, every 3 s in turn the
// count and "+1 mm:ss" to the next one.
class AttemptsPanel final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "AttemptsPanel";
    static constexpr double AlternationSeconds = 3.0;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IAttemptsService> attemptsService,
                   std::shared_ptr<IStatsService> statsService);
    // Starts following the count and the countdown; runs once.
    void Run();
    void Start() override { Run(); }
    void OnDestroy() override;

    // "+1 mm:ss".
    static std::string FormatTime(int64_t seconds);

    Text* CountAttemptText() const { return _countAttemptText.Get(); }
    Text* TimeAttemptAccumulationText() const { return _timeAttemptAccumulationText.Get(); }

private:
    void OnSecondsChanged(int64_t seconds);
    void Alternate();

    std::shared_ptr<IAttemptsService> _attemptsService;
    std::shared_ptr<IStatsService> _statsService;
    Ref<Text> _countAttemptText;
    Ref<Text> _timeAttemptAccumulationText;
    bool _isDisplayTime = false;
    bool _running = false;
    Subscription _subEveryInterval;
    Subscription _subSeconds;
    Subscription _subCount;
    static const TemplateRegistration _template;
};

}  // namespace nk
