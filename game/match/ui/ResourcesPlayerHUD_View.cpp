#include "game/match/ui/ResourcesPlayerHUD_View.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration ResourcesPlayerHUD_View::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ResourcesPlayerHUD_View>();
        Build(root, placeholder, TemplatePath, Shape::Element);
    }};

void ResourcesPlayerHUD_View::Init(Survivalist& survivalist) {
    Record("Init", {}, {&survivalist});
}

}  // namespace nk
