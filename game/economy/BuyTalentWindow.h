#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the talent purchase popup until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class BuyTalentWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "BuyTalentWindow";

    void Run(int numberTalent);
    void ReflectionX();

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
