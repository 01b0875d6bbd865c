#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class FlyingGiftData;

// Stands in for the flying gift offer until it is built: it shows its path, keeps its calls for tests
// and closes with its button. The real one replaces this file.
class FlyingGiftWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "FlyingGiftWindow";

    void Run(const FlyingGiftData& flyingGiftData);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
