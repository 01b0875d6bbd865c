#pragma once

#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class Survivalist;

// Stands in for the coins-and-energy view until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class ResourcesPlayerHUD_View final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/CountCurrencyView";

    void Init(Survivalist& survivalist);
    void Update() override;

private:
    Ref<Survivalist> _survivalist;
    static const TemplateRegistration _template;
};

}  // namespace nk
