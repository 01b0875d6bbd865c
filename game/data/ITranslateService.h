#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/LanguageData.h"
#include "game/data/SystemLanguage.h"
#include "game/data/TranslateObjectData.h"

namespace nk {

// The player's texts by number in the chosen language, with "*" placeholders filled in order.
class ITranslateService {
public:
    virtual ~ITranslateService() = default;

    virtual std::string GetTranslate(int id) const = 0;
    // Raised with the new language after every change of language.
    Event<SystemLanguage> ChangedLanguage;
    virtual std::string GetTranslateWithArguments(int id, const std::vector<std::string>& args) const = 0;
    virtual std::string GetTranslateWithArguments(int id, const std::vector<int>& args) const = 0;
    // The description with its values; the name id is asked for separately.
    virtual std::string GetTranslate(const TranslateObjectData& translateObjectData) const = 0;
    virtual const std::vector<LanguageData>& LanguageDatas() const = 0;
    virtual SystemLanguage CurrentLanguage() const = 0;
    virtual void SetLanguageByPositionInData(int position) = 0;
    virtual int GetPositionCurrentLanguageInData() const = 0;
    virtual void FirstStartInitCurrentLanguage() = 0;
};

}  // namespace nk
