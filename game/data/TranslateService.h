#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/data/ILoadSaveService.h"
#include "game/data/ITranslateService.h"
#include "game/data/TranslateServiceData.h"

namespace nk {

class TranslateService final : public ITranslateService {
public:
    TranslateService(TranslateServiceData translateServiceData,
                     std::shared_ptr<ILoadSaveService> loadSaveService);

    std::string GetTranslate(int id) const override;
    std::string GetTranslateWithArguments(int id, const std::vector<std::string>& args) const override;
    std::string GetTranslateWithArguments(int id, const std::vector<int>& args) const override;
    std::string GetTranslate(const TranslateObjectData& translateObjectData) const override;
    const std::vector<LanguageData>& LanguageDatas() const override { return _data.LanguageDatas; }
    SystemLanguage CurrentLanguage() const override;
    void SetLanguageByPositionInData(int position) override;
    int GetPositionCurrentLanguageInData() const override;
    void FirstStartInitCurrentLanguage() override;

    // A text asset as its list of texts: split at every line feed, every "digits, full stop,
    // white space" group removed wherever it stands.
    static std::vector<std::string> ParseTexts(const std::string& textAsset);
    // Replaces the first "*" of the text with each argument in turn.
    static std::string FillPlaceholders(std::string text, const std::vector<std::string>& args);

private:
    void ChangeLanguage(SystemLanguage language);
    bool IsListed(SystemLanguage language) const;

    TranslateServiceData _data;
    std::shared_ptr<ILoadSaveService> _loadSaveService;
    std::map<SystemLanguage, std::vector<std::string>> _texts;
    // Missing texts already reported, so a label refreshed every frame logs once.
    mutable std::set<std::pair<int, int>> _reportedMissing;
};

}  // namespace nk
