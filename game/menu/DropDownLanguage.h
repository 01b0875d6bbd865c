#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"

namespace nk {

class Dropdown;
class ITranslateService;

// The language list of the settings: one option per language, the current one selected.
class DropDownLanguage final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITranslateService> translateService);
    void Start() override;
    void UpdateCurrentValue();
    void OnValueChanged(int position);

    void SetDropdown(Dropdown& dropdown) { _tmpDropdown = &dropdown; }
    Dropdown* GetDropdown() const { return _tmpDropdown.Get(); }

private:
    Ref<Dropdown> _tmpDropdown;
    std::shared_ptr<ITranslateService> _translateService;
};

}  // namespace nk
