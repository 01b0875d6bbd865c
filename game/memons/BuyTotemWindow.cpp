/*
 * Shows one kind of totem with its price and sells it on a click. The template creates the
 * widgets, InjectFrom fetches the services, and Run fills the widgets for a totem type and
 * remembers that type for the click. TryBuyTotem decides whether the purchase goes through, and
 * the window closes only when it does or when the close button is used.
 */
#include "game/memons/BuyTotemWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/memons/TotemModel.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {
constexpr Vector2 kPanel{820, 700};

const TemplateRegistration buyTotemTemplate{
    BuyTotemWindow::TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<BuyTotemWindow>();
        window._windowBase = windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanel);
        window._titleText =
            UIBuilder::Label(panel, "TextTitle", "", 56, {0, 260}, {700, 100}, UIBuilder::TitleColor);
        window._imageTotem = UIBuilder::Icon(panel, "ImageTotem", "", {0, 60}, {240, 240});
        // Created with an empty label; the ruby icon and the price are added as its children, so
        // they are placed relative to the button.
        Button& buy = UIBuilder::TextButton(panel, "ButtonBuy", "", 0, {0, -230}, {420, 130});
        window._buyButton = buy;
        UIBuilder::Icon(buy.gameObject(), "IconRubies", "icon_rubies", {-120, 0}, {70, 70});
        window._textCountPrice = UIBuilder::Label(buy.gameObject(), "TextPrice", "", 52, {40, 0}, {220, 100});
        // The close button goes straight to the window base through a Ref, so it works without the
        // services and before Run.
        Ref<WindowBase> close(windowBase);
        Button& closeButton = UIBuilder::CloseButton(panel, kPanel);
        window.AddSubscription(closeButton.OnClick.Subscribe([close] {
            if (close) close->Close();
        }));
    }};
}  // namespace

// Needed before Run, which without the core service still wires the button but leaves price,
// picture and title blank.
void BuyTotemWindow::InjectFrom(Container& container) {
    _memonCombatGameCoreService = container.Resolve<IMemonCombatGameCoreService>();
    _translateService = container.Resolve<ITranslateService>();
}

void BuyTotemWindow::Run(TotemType type) {
    _totemType = type;
    // Run can be called again for another type; the flag keeps a repeat call from adding a second
    // handler, which would make one click try to buy twice.
    if (!_wired) {
        _wired = true;
        if (Button* buy = _buyButton.Get())
            AddSubscription(buy->OnClick.Subscribe([this] { OnClickBuyTotem(); }));
    }
    if (!_memonCombatGameCoreService) return;
    if (Text* price = _textCountPrice.Get())
        price->SetText(std::to_string(_memonCombatGameCoreService->GetPricesTotems(type)));
    if (Image* image = _imageTotem.Get()) image->SetSprite(_memonCombatGameCoreService->GetSpriteTotem(type));
    // The name comes from a model created just for this lookup; if none is returned, the title
    // keeps its present text.
    if (Text* title = _titleText.Get(); title && _translateService)
        if (auto model = _memonCombatGameCoreService->CreateTotemModelByType(type))
            title->SetText(_translateService->GetTranslate(model->GetTranslateData().IdName));
}

void BuyTotemWindow::OnClickBuyTotem() {
    if (!_memonCombatGameCoreService) return;
    if (!_memonCombatGameCoreService->TryBuyTotem(_totemType)) return;
    if (WindowBase* window = _windowBase.Get()) window->Close();
}

}  // namespace nk
