#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the wheel of fortune until it is built: it shows its path, keeps its calls for tests
// and closes with its button. The real one replaces this file.
class WheelFortune final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "WheelFortuneWindow";

    void Run();

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
