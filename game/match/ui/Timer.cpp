#include "game/match/ui/Timer.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration Timer::_template{TemplatePath, [](GameObject& root) {
                                                auto& placeholder = root.AddComponent<Timer>();
                                                Build(root, placeholder, TemplatePath, Shape::Element);
                                            }};

void Timer::Run(int timeSecond) {
    Record("Run", {Text(timeSecond)}, {});
}

void Timer::Stop() {
    Record("Stop");
}

}  // namespace nk
