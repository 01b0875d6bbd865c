#include "game/match/ui/FlyingGiftArea.h"

#include "engine/core/GameObject.h"
#include "game/match/ui/HudStandIn.h"

namespace nk {

const TemplateRegistration FlyingGiftArea::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<FlyingGiftArea>();
        Build(root, placeholder, TemplatePath, Shape::Element);
        HudStandIn::Fit(root, {{0, 0.5f}, {24, 0}, {96, 96}, "", "gift"});
    }};

void FlyingGiftArea::StartSpawnGift() {
    Record("StartSpawnGift");
}

}  // namespace nk
