/*
 * Keeps a label in step with the chosen language. The service must be injected before Awake, which
 * checks the label and service, writes the text and then subscribes to language changes.
 */
#include "game/ui/TranslateComponent.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"

namespace nk {

void TranslateComponent::InjectFrom(Container& container) {
    Construct(container.Resolve<ITranslateService>());
}

void TranslateComponent::Construct(std::shared_ptr<ITranslateService> translateService) {
    _translateService = std::move(translateService);
}

void TranslateComponent::Awake() {
    _label = gameObject().GetComponent<Text>();
    if (!_label) throw std::logic_error("TranslateComponent needs a label on its object");
    if (!_translateService)
        throw std::logic_error("TranslateComponent needs the translation service (inject it)");
    Refresh();
    _changedLanguage = _translateService->ChangedLanguage.Subscribe([this](SystemLanguage) { Refresh(); });
}

void TranslateComponent::OnDestroy() {
    // The handler holds a raw this, so the subscription must end before the component does.
    _changedLanguage.Dispose();
}

void TranslateComponent::Refresh() {
    // The label may already be gone when a language change arrives, hence the test.
    if (_label) _label->SetText(_translateService->GetTranslate(_id));
}

}  // namespace nk
