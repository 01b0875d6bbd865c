#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"

namespace nk {

class ITranslateService;

// Chooses the language at start; the loading scene calls Initialize before anything is shown.
class FirstStartInitLanguageId final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITranslateService> translateService);
    void Initialize();

private:
    std::shared_ptr<ITranslateService> _translateService;
};

}  // namespace nk
