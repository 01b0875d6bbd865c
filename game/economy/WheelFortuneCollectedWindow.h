#pragma once

#include <string>

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the wheel's prize window until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class WheelFortuneCollectedWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "WheelFortuneCollectedWindow";

    void Run(const std::string& icon, int count, const std::string& iconBoss);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
