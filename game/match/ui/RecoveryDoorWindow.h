#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class Door;

// Stands in for the door recovery offer until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class RecoveryDoorWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "RecoveryDoorWindow";

    void Run(Door& door);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
