#include "game/memons/MemonTutorialHand.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration MemonTutorialHand::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<MemonTutorialHand>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void MemonTutorialHand::Run(RectTransform& memon1, RectTransform& memon2) {
    Record("Run", {}, {&memon1, &memon2});
}

}  // namespace nk
