#pragma once

#include <string>

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the short floating message until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class SimpleMessagePanel final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/SimpleMessagePanel";

    static constexpr double kShownSeconds = 2.5;

    void Show(const std::string& message);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
