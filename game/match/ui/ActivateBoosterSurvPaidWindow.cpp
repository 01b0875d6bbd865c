#include "game/match/ui/ActivateBoosterSurvPaidWindow.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration ActivateBoosterSurvPaidWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ActivateBoosterSurvPaidWindow>();
        Build(root, placeholder, TemplatePath, Shape::Window);
    }};

void ActivateBoosterSurvPaidWindow::Run(bool isAds, int priceRubies, const TranslateObjectData& dataTranslate,
                                        std::function<void()> activateBooster,
                                        const std::string& iconBooster) {
    Record("Run",
           {Text(isAds), Text(priceRubies), Text(dataTranslate.IdName), Text(dataTranslate.IdDescription),
            iconBooster},
           {&dataTranslate});
    RecordAction(activateBooster);
}

}  // namespace nk
