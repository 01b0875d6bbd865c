#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the shop until it is built: it shows its path, keeps its calls for tests and closes
// with its button. The real one replaces this file.
class ShopWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "ShopWindow";

    void Run(bool isOnlyOffers);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
