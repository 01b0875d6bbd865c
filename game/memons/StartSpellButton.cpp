/*
 * Builds the spell button's object tree in code and runs its presses. The template function
 * creates the children and stores them in the component's refs. InjectFrom must come before Run,
 * which reads the services to fill in the picture and title and then subscribes the two buttons. A
 * press goes to the shared SpellsCore, and the status it returns is turned into a text id for the
 * message window. The core is held weakly, so the button does not keep it alive.
 */
#include "game/memons/StartSpellButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/memons/MemonCombatGameCoreConfig.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"

namespace nk {
namespace {
constexpr Vector2 kSize{200, 230};

const TemplateRegistration spellButtonTemplate{
    SpellButton::TemplatePath, [](GameObject& root) {
        UIBuilder::Place(root, {0, 0}, kSize);
        root.AddComponent<Image>("ui_panel_edge", UIBuilder::PanelEdge);
        auto& spell = root.AddComponent<SpellButton>();
        Button& main =
            UIBuilder::TextButton(root, "ButtonSpell", "", 0, {0, 22}, {180, 180}, UIBuilder::NeutralColor);
        // Stored as refs so that Run can fill them in later; it tests each one before use, so a
        // missing child skips only its own part.
        spell._button = main;
        spell._mainImage = UIBuilder::Icon(main.gameObject(), "ImageSpell", "", {0, 16}, {110, 110});
        // The caption is the spell's name, under its picture.
        if (Text* caption = main.gameObject().GetComponentInChildren<Text>(true)) {
            UIBuilder::Place(caption->gameObject(), {0, -58}, {176, 44});
            caption->SetFontSize(28);
            spell._titleText = *caption;
        }
        auto& price = UIBuilder::Panel(root, "PanelPrice", {0, -90}, {150, 50});
        UIBuilder::Icon(price, "IconMana", "icon_mana", {-46, 0}, {40, 40});
        spell._countManaPriceText = UIBuilder::Label(price, "TextPrice", "", 32, {18, 0}, {90, 46});
        spell._buttonInformation = UIBuilder::TextButton(root, "ButtonInformation", "i", 0, {78, 96},
                                                         {56, 56}, UIBuilder::PanelEdge);
    }};
}  // namespace

void SpellButton::InjectFrom(Container& container) {
    _translateService = container.Resolve<ITranslateService>();
    _uiFactoryService = container.Resolve<IUIFactoryService>();
    _memonCombatGameCoreService = container.Resolve<IMemonCombatGameCoreService>();
}

// A status without an entry gives 0. Success has none, because the caller asks only after a
// refusal.
int SpellButton::RefusalTextId(SpellStatus status) {
    static const std::map<SpellStatus, int> ids{
        {SpellStatus::NoMana, 217}, {SpellStatus::OneMemon, 219}, {SpellStatus::NoFreeArea, 218}};
    auto it = ids.find(status);
    return it == ids.end() ? 0 : it->second;
}

int SpellButton::TitleTextId(SpellType type) {
    static const std::map<SpellType, int> ids{
        {SpellType::Castling, 211}, {SpellType::Clone, 213}, {SpellType::Merge, 209}};
    auto it = ids.find(type);
    return it == ids.end() ? 0 : it->second;
}

// Meant to be called once per button: each call adds click subscriptions and drops none of the
// earlier ones.
void SpellButton::Run(const std::shared_ptr<SpellsCore>& spellsCore, SpellType type) {
    _spellsCore = spellsCore;
    _spellType = type;
    if (Button* button = _button.Get())
        AddSubscription(button->OnClick.Subscribe([this] { OnClickSpellButton(); }));
    if (Button* info = _buttonInformation.Get())
        AddSubscription(info->OnClick.Subscribe([this] { OnClickButtonInformation(); }));
    if (_memonCombatGameCoreService) {
        const MemonCombatGameCoreConfig& config = _memonCombatGameCoreService->GetCombatConfig();
        if (Image* image = _mainImage.Get()) image->SetSprite(config.GetSpellSprite(type));
    }
    if (Text* price = _countManaPriceText.Get()) {
        // The price is read once here, so a later change of PriceMana is not shown until Run is
        // called again. A missing core or an unknown spell shows 0.
        const SpellCore* spell = spellsCore ? spellsCore->GetSpellCore(type) : nullptr;
        price->SetText(std::to_string(spell ? spell->PriceMana : 0));
    }
    if (Text* title = _titleText.Get(); title && _translateService)
        title->SetText(_translateService->GetTranslate(TitleTextId(type)));
}

void SpellButton::OnClickSpellButton() {
    // Raised before the core is looked at, so listeners hear of each press, even one that is then
    // refused or finds no core.
    PointerDownEvent.Raise();
    // The local shared pointer keeps the core alive until the handler returns, even if starting
    // the spell makes its owner let go of it.
    const std::shared_ptr<SpellsCore> core = _spellsCore.lock();
    if (!core) return;
    const SpellStatus status = core->TryStartSpell(_spellType);
    if (status != SpellStatus::Success && _uiFactoryService && _translateService)
        _uiFactoryService->ShowMessageWindow(_translateService->GetTranslate(RefusalTextId(status)));
}

void SpellButton::OnClickButtonInformation() {
    // Held for the whole method, because spell below is a raw pointer obtained from the core.
    const std::shared_ptr<SpellsCore> core = _spellsCore.lock();
    const SpellCore* spell = core ? core->GetSpellCore(_spellType) : nullptr;
    if (!spell || !_uiFactoryService || !_translateService) return;
    _uiFactoryService->ShowMessageWindow(
        _translateService->GetTranslate(TitleTextId(_spellType)),
        _translateService->GetTranslate(spell->GetDescriptionTranslateData()));
}

}  // namespace nk
