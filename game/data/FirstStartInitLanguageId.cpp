#include "game/data/FirstStartInitLanguageId.h"

#include "engine/di/Container.h"
#include "game/data/ITranslateService.h"

namespace nk {

void FirstStartInitLanguageId::InjectFrom(Container& container) {
    Construct(container.Resolve<ITranslateService>());
}

void FirstStartInitLanguageId::Construct(std::shared_ptr<ITranslateService> translateService) {
    _translateService = std::move(translateService);
}

void FirstStartInitLanguageId::Initialize() {
    _translateService->FirstStartInitCurrentLanguage();
}

}  // namespace nk
