#pragma once
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "game/memons/SpellType.h"
#include "game/memons/arena/spells/SpellsCore.h"

namespace nk {

class Button;
class IMemonCombatGameCoreService;
class ITranslateService;
class IUIFactoryService;
class Image;
class Text;

// One spell's button (template "StartSpellButton"): its picture and mana price; a press starts the
// spell or says why it cannot, the small button tells what the spell does.
class SpellButton final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "StartSpellButton";

    void InjectFrom(Container& container) override;
    void Run(const std::shared_ptr<SpellsCore>& spellsCore, SpellType type);
    void OnClickSpellButton();
    void OnClickButtonInformation();
    SpellType Type() const { return _spellType; }
    static int RefusalTextId(SpellStatus status);
    static int TitleTextId(SpellType type);

    Event<> PointerDownEvent;

    Ref<Button> _button;
    Ref<Image> _mainImage;
    Ref<Button> _buttonInformation;
    Ref<Text> _countManaPriceText;
    Ref<Text> _titleText;

private:
    std::weak_ptr<SpellsCore> _spellsCore;
    SpellType _spellType = SpellType::Castling;
    std::shared_ptr<ITranslateService> _translateService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IMemonCombatGameCoreService> _memonCombatGameCoreService;
};

}  // namespace nk
