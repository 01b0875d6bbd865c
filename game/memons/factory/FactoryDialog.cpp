/*
 * Supplies the common frame, pictures and buttons for the factory's dialogs. Build sets up the
 * WindowBase on the root, and Closing and Close later look for it on the window's own object, so
 * the window component has to sit on that same root.
 */
#include "game/memons/factory/FactoryDialog.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

// A titleId of 0 or less leaves the title out. The title hangs 75 below the panel's top edge: a
// panel 1000 high puts it at y 425.
GameObject& FactoryDialog::Build(GameObject& root, Component& window, Vector2 panelSize, int titleId) {
    auto& windowBase = UIBuilder::WindowRoot(root);
    UIBuilder::AddBackdrop(root);
    auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, panelSize);
    if (titleId > 0) UIBuilder::TranslatedLabel(panel, "TextTitle", titleId, 62, {0, panelSize.y / 2 - 75}, {700, 90});
    auto& close = UIBuilder::CloseButton(panel, panelSize);
    Ref<WindowBase> base(windowBase);
    window.AddSubscription(close.OnClick.Subscribe([base] {
        if (base) base->Close();
    }));
    return panel;
}

// The backing is 24 larger than the picture, which leaves a 12 wide rim on each side.
Image& FactoryDialog::Picture(GameObject& parent, const std::string& name, Vector2 at, float size) {
    auto& back = parent.AddChild(name + "Back");
    UIBuilder::Place(back, at, {size + 24, size + 24});
    back.AddComponent<Image>("ui_panel", Color::Rgb(28, 23, 46)).SetRaycastTarget(false);
    auto& image = UIBuilder::Icon(parent, name, "", at, {size, size});
    image.SetRaycastTarget(false);
    return image;
}

Button& FactoryDialog::ActionButton(GameObject& parent, Component& window, const std::string& name, int textId,
                                    Vector2 at, Vector2 size, std::function<void()> action) {
    auto& button = UIBuilder::TextButton(parent, name, "", textId, at, size);
    Ref<Button> self(button);
    Ref<Component> owner(window);
    window.AddSubscription(button.OnClick.Subscribe([self, owner, action = std::move(action)] {
        Button* pressed = self.Get();
        Component* host = owner.Get();
        if (!pressed || !host || !pressed->Interactable() || Closing(*host)) return;
        // Turned off before the action runs, so a press that arrives during the action already
        // fails the Interactable test.
        pressed->SetInteractable(false);
        action();
    }));
    return button;
}

// A window without a WindowBase counts as closing, which keeps its action buttons from running.
bool FactoryDialog::Closing(const Component& window) {
    const WindowBase* base = window.gameObject().GetComponent<WindowBase>();
    return !base || base->IsClosing() || window.gameObject().IsDestroyPending();
}

void FactoryDialog::Close(Component& window) {
    if (auto* base = window.gameObject().GetComponent<WindowBase>(); base && !base->IsClosing()) base->Close();
}

}  // namespace nk
