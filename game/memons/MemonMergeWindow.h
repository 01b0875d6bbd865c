#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class MemonInFactoryWindow;

// Stands in for the memon merge dialog until it is built: it shows its path, keeps its calls for tests
// and closes with its button. The real one replaces this file.
class MemonMergeWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "MemonMergeWindow";

    void Run(MemonInFactoryWindow& memonInFactoryWindow, MemonInFactoryWindow& targetComponent);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
