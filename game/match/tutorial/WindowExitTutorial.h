#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the leave-the-tutorial window until it is built: it shows its path, keeps its calls
// for tests and closes with its button. The real one replaces this file.
class WindowExitTutorial final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "WindowExitTutorial";

    void Run();

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
