#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class Boss;

// Stands in for the reincarnation offer until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class ReincarnationWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "ReincarnationWindow";

    void Run(Boss& boss);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
