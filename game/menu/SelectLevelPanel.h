#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class Transform;

// Stands in for the night selection until it is built: it shows its path, keeps its calls for tests
// and closes with its button. The real one replaces this file.
class SelectLevelPanel final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "SelectLevelPanel";

    // Where the factory puts the night buttons.
    Transform* ParentButtonsSelectLevel = nullptr;

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
