#pragma once

#include <string>

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the memon share dialog until it is built: it shows its path, keeps its calls for tests
// and closes with its button. The real one replaces this file.
class SendMemonWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "SendMemomWindow";

    void Run(const std::string& imageSprite);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
