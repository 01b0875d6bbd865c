/*
 * Draws a window tab and keeps it in step with its siblings through one click event shared across
 * the engine. InitButtonTab must run first: it subscribes the caller's action, the raising of the
 * shared event, and this tab's own reaction to it. A click on one tab thus reaches each
 * initialised tab, and each decides for itself whether to look selected.
 */
#include "game/match/ui/ButtonTabCreateBuilding.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBuilder.h"

namespace nk {
namespace {

const TemplateRegistration tabTemplate{
    ButtonTabCreateBuilding::TemplatePath, [](GameObject& root) {
        UIBuilder::Place(root, {0, 0}, {180, 140});
        auto& tab = root.AddComponent<ButtonTabCreateBuilding>();
        tab._imageButton = &root.AddComponent<Image>(tab._inactiveImage, ButtonTabCreateBuilding::InactiveColor);
        tab._button = &root.AddComponent<Button>();
        tab._imageIcon = &UIBuilder::Icon(root, "Icon", "", {0, 0}, {100, 100});
    }};

}  // namespace

void ButtonTabCreateBuilding::InitButtonTab(std::function<void()> onClick, int numberTab) {
    _numberTab = numberTab;
    gameObject().SetName("Tab_" + std::to_string(numberTab));
    auto& clicks = Engine::Current().Local<Clicks>();
    if (Button* button = _button.Get()) {
        // the tab switches before the sprites follow
        _subClick = button->OnClick.Subscribe(std::move(onClick));
        _subRaise = button->OnClick.Subscribe([this, &clicks] { clicks.ClickedButtonTab.Raise(*this); });
    }
    _subClickedTab = clicks.ClickedButtonTab.Subscribe([this](ButtonTabCreateBuilding& b) { OnClickedButtonTab(b); });
    // A number outside the icon list falls back to the last icon: with five entries, both 7 and -1
    // show building_black_mark.
    if (Image* icon = _imageIcon.Get())
        icon->SetSprite(numberTab >= 0 && numberTab < static_cast<int>(_iconsKind.size())
                            ? _iconsKind[static_cast<size_t>(numberTab)]
                            : _iconsKind.back());
    Paint(false);
}

// Paints this tab and raises no event, so another tab drawn as selected stays that way until the
// next click.
void ButtonTabCreateBuilding::SetActiveButtonSprite() {
    Paint(true);
}

void ButtonTabCreateBuilding::OnClickedButtonTab(ButtonTabCreateBuilding& button) {
    // Compares addresses, so the clicked tab lights up and the others go dark in the same pass.
    Paint(&button == this);
}

void ButtonTabCreateBuilding::Paint(bool active) {
    _active = active;
    if (Image* image = _imageButton.Get()) {
        image->SetSprite(active ? _activeImage : _inactiveImage);
        image->SetColor(active ? ActiveColor : InactiveColor);
    }
}

void ButtonTabCreateBuilding::OnDestroy() {
    // The shared event belongs to the engine and can outlive this tab, and its handler captures
    // this.
    _subClickedTab.Dispose();
    _subClick.Dispose();
    _subRaise.Dispose();
}

}  // namespace nk
