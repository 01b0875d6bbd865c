#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Routine;
class Text;

// The countdown before the bosses come: "9 sec" ... "0 sec", then it goes.
class TimerFirstInstBoss final : public Component {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/TimerFirstInstBoss";

    void Run(int countSeconds);
    Text* TimerText() const { return _timerText.Get(); }

private:
    Routine StartTimer(int countSeconds);

    Ref<Text> _timerText;
    int _countSeconds = 0;
    static const TemplateRegistration _template;
};

}  // namespace nk
