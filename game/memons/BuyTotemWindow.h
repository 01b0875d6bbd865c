#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "game/memons/TotemType.h"

namespace nk {

class Button;
class IMemonCombatGameCoreService;
class ITranslateService;
class Image;
class Text;
class WindowBase;

// The totem shop of one kind (template "BuyTotemWindow"): one totem for its price in rubies; the
// window stays open when the rubies do not suffice.
class BuyTotemWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "BuyTotemWindow";

    void InjectFrom(Container& container) override;
    void Run(TotemType type);
    void OnClickBuyTotem();
    TotemType Type() const { return _totemType; }

    Ref<Button> _buyButton;
    Ref<Text> _textCountPrice;
    Ref<Image> _imageTotem;
    Ref<Text> _titleText;
    Ref<WindowBase> _windowBase;

private:
    TotemType _totemType = TotemType::Defense;
    bool _wired = false;
    std::shared_ptr<IMemonCombatGameCoreService> _memonCombatGameCoreService;
    std::shared_ptr<ITranslateService> _translateService;
};

}  // namespace nk
