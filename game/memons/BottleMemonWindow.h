#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class BottleMemon;

// Stands in for the bottle dialog until it is built: it shows its path, keeps its calls for tests and
// closes with its button. The real one replaces this file.
class BottleMemonWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "BottleMemonWindow";

    void Run(BottleMemon& bottleMemon);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
