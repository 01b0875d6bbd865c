/*
 * Fills a dropdown with the language names and passes the player's choice to the translation
 * service. Options follow the order of LanguageDatas, so an option's position doubles as the
 * language's index there.
 */
#include "game/menu/DropDownLanguage.h"

#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/ui/Dropdown.h"
#include "game/data/ITranslateService.h"

namespace nk {

void DropDownLanguage::InjectFrom(Container& container) {
    Construct(container.Resolve<ITranslateService>());
}

void DropDownLanguage::Construct(std::shared_ptr<ITranslateService> translateService) {
    _translateService = std::move(translateService);
}

void DropDownLanguage::Start() {
    Dropdown* dropdown = _tmpDropdown.Get();
    if (!dropdown || !_translateService) return;
    // Clearing first keeps a repeated Start from listing the names twice.
    dropdown->ClearOptions();
    std::vector<std::string> names;
    for (const LanguageData& language : _translateService->LanguageDatas()) names.push_back(language.NameLanguage);
    dropdown->AddOptions(names);
    Ref<DropDownLanguage> self(*this);
    // tied to this object: the handlers go with it
    dropdown->OnValueChanged.Add(*this, [self](int position) {
        if (self) self->OnValueChanged(position);
    });
    UpdateCurrentValue();
}

// Sets the value silently, since a notification would run OnValueChanged and set the same language
// again.
void DropDownLanguage::UpdateCurrentValue() {
    if (Dropdown* dropdown = _tmpDropdown.Get())
        dropdown->SetValueWithoutNotify(_translateService->GetPositionCurrentLanguageInData());
}

void DropDownLanguage::OnValueChanged(int position) {
    if (!_translateService) return;
    const int count = static_cast<int>(_translateService->LanguageDatas().size());
    // With 3 languages, positions 0 to 2 pass, while -1 and 3 leave the language unchanged.
    if (position < 0 || position >= count) return;
    _translateService->SetLanguageByPositionInData(position);
}

}  // namespace nk
