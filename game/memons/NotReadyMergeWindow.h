#pragma once

#include "engine/core/Resources.h"
#include "game/memons/TypeNotReadyMerge.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the refused merge dialog until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class NotReadyMergeWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "NotReadyMergeWindow";

    void Run(TypeNotReadyMerge type);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
