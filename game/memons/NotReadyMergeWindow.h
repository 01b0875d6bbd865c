/*
 * Declares the dialog that explains a refused merge: InjectFrom passes the translate service to
 * Construct, and Run then chooses between the two text ids.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/memons/TypeNotReadyMerge.h"

namespace nk {

class ITranslateService;
class Text;

// Says why two cards cannot be merged.
class NotReadyMergeWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "NotReadyMergeWindow";
    static constexpr int NotEqualLevelTextId = 187;
    static constexpr int MaxLevelTextId = 188;
    static constexpr int TitleId = 185;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITranslateService> translateService);
    void Run(TypeNotReadyMerge type);

    // Filled in by the template; Run tests it first, because a Ref can be empty.
    Ref<Text> _textDescription;

private:
    static const TemplateRegistration _template;
    std::shared_ptr<ITranslateService> _translateService;
};

}  // namespace nk
