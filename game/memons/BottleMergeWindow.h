#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class BottleMemon;

// Stands in for the bottle merge dialog until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class BottleMergeWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "BottleMergeWindow";

    void Run(BottleMemon& bottleMemon1, BottleMemon& bottleMemon2);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
