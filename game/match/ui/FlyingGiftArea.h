#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the flying gifts' area until it is built: it shows its path, keeps its calls for tests
// and closes with its button. The real one replaces this file.
class FlyingGiftArea final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "FlyingGiftArea";

    void StartSpawnGift();

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
