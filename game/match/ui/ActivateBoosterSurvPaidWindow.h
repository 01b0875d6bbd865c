#pragma once

#include <functional>
#include <string>

#include "engine/core/Resources.h"
#include "game/data/TranslateObjectData.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for the paid booster window until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class ActivateBoosterSurvPaidWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "ActivateBoosterSurvPaidWindow";

    void Run(bool isAds, int priceRubies, const TranslateObjectData& dataTranslate,
             std::function<void()> activateBooster, const std::string& iconBooster);

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
