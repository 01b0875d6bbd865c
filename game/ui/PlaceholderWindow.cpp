#include "game/ui/PlaceholderWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

void PlaceholderWindow::Build(GameObject& root, PlaceholderWindow& placeholder,
                              const std::string& templatePath, Shape shape) {
    placeholder._templatePath = templatePath;
    GameObject* panel = nullptr;
    Vector2 size;
    if (shape == Shape::Window) {
        placeholder._windowBase = &UIBuilder::WindowRoot(root);
        UIBuilder::AddBackdrop(root);
        size = {860, 520};
        panel = &UIBuilder::Panel(root, "Panel", {0, 0}, size);
    } else {
        size = {480, 180};
        // WindowRoot stretches the root over its parent, so Place has to follow it to bring the
        // element down to 480 x 180.
        placeholder._windowBase = &UIBuilder::WindowRoot(root);
        root.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, size);
        root.AddComponent<Image>("ui_panel", UIBuilder::PanelColor);
        panel = &root;
    }
    // The shift and the narrower width keep the title clear of the close button: at 860 wide the
    // label ends at x 330 and the button starts at 342.
    auto& title = UIBuilder::Label(*panel, "TextTitle", templatePath, shape == Shape::Window ? 46.0f : 30.0f,
                                   {-30, 0}, {size.x - 140, size.y - 40}, UIBuilder::TitleColor);
    title.SetBold(true);
    auto& close = UIBuilder::CloseButton(*panel, size);
    Ref<WindowBase> window = placeholder._windowBase;
    placeholder.AddSubscription(close.OnClick.Subscribe([window] {
        if (window) window->Close();
    }));
}

void PlaceholderWindow::Register(const std::string& templatePath, Shape shape) {
    // Both values are captured by copy because the builder runs later, when the caller's string
    // may be gone.
    Resources::RegisterTemplate(templatePath, [templatePath, shape](GameObject& root) {
        Build(root, root.AddComponent<PlaceholderWindow>(), templatePath, shape);
    });
}

void PlaceholderWindow::Record(std::string method, std::vector<std::string> args,
                               std::vector<const void*> objects) {
    _calls.push_back({std::move(method), std::move(args), std::move(objects), {}});
}

void PlaceholderWindow::RecordAction(std::function<void()> action) {
    // With no call recorded yet, the action is dropped.
    if (!_calls.empty()) _calls.back().Actions.push_back(std::move(action));
}

}  // namespace nk
