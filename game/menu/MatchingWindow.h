#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class Transform;

// Stands in for the lobby before a night until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class MatchingWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "MathingWindow";

    // Where the factory puts the opponents' icons.
    Transform* ParentBossIcons = nullptr;
    Transform* ParentSurvivalistIcons = nullptr;

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
