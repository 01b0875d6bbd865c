#include "game/data/FirstStartInitLanguageId.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/ITranslateService.h"

namespace nk {

void FirstStartInitLanguageId::InjectFrom(Container& container) {
    Construct(container.Resolve<ITranslateService>());
}

void FirstStartInitLanguageId::Construct(std::shared_ptr<ITranslateService> translateService) {
    _translateService = std::move(translateService);
}

void FirstStartInitLanguageId::Initialize() {
    // Only a scene built without the game's services leaves it empty.
    if (!_translateService) return;
    const SystemLanguage before = _translateService->CurrentLanguage();
    _translateService->FirstStartInitCurrentLanguage();
    const SystemLanguage chosen = _translateService->CurrentLanguage();
    if (chosen == before) return;
    // The start line is written before this choice: say what the run shows and why.
    std::string name = Str("#", static_cast<int>(chosen));
    for (const auto& language : _translateService->LanguageDatas())
        if (language.SystemLanguage == chosen && !language.NameLanguage.empty()) name = language.NameLanguage;
    Log::Info(Str("language ", name, " chosen; the device's is ", DeviceLanguage::IsoCode()));
}

}  // namespace nk
