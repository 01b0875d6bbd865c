#include "game/economy/WheelFortune.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration WheelFortune::_template{TemplatePath, [](GameObject& root) {
                                                       auto& placeholder = root.AddComponent<WheelFortune>();
                                                       Build(root, placeholder, TemplatePath, Shape::Window);
                                                   }};

void WheelFortune::Run() {
    Record("Run", {}, {});
}

}  // namespace nk
