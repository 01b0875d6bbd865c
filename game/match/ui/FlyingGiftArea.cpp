#include "game/match/ui/FlyingGiftArea.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration FlyingGiftArea::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<FlyingGiftArea>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void FlyingGiftArea::StartSpawnGift() {
    Record("StartSpawnGift");
}

}  // namespace nk
