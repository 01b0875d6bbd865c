/*
 * Declares a button component that holds a text id and two injected services, and shows the
 * translated text when clicked.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"

namespace nk {

// Forward declarations are enough, since a shared_ptr member may point to an incomplete type.
class ITranslateService;
class IUIFactoryService;

// On a button: a press opens the information window with text `idTranslateText`.
class ButtonInformation final : public Component, public Injectable {
public:
    explicit ButtonInformation(int idTranslateText = 1) : _idTranslateText(idTranslateText) {}

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITranslateService> translateService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Awake() override;
    void OnClickButton();
    // Works before or after Awake, as the id is not captured by the click handler.
    void SetIdTranslate(int id) { _idTranslateText = id; }

private:
    int _idTranslateText;
    std::shared_ptr<ITranslateService> _translateService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
};

}  // namespace nk
