#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class RectTransform;

// Stands in for the merge tutorial's hand until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class MemonTutorialHand final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "MemonTutorialHand";

    void Run(RectTransform& memon1, RectTransform& memon2);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
