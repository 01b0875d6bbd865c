/*
 * Builds the empty night selection: a titled panel, a three-column grid and a close button. No
 * tiles are made here; the grid's transform is published in ParentButtonsSelectLevel for whoever
 * fills it.
 */
#include "game/menu/SelectLevelPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr Vector2 kPanelSize{1000, 1780};
constexpr Vector2 kCell{280, 290};
constexpr Vector2 kSpacing{24, 20};
}  // namespace

const TemplateRegistration SelectLevelPanel::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<SelectLevelPanel>();
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, -40}, kPanelSize);
        UIBuilder::Icon(panel, "IconNight", "menu_night", {-330, 810}, {110, 110});
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 64, {0, 810}, {640, 110});
        auto& buttons = panel.AddChild("ParentButtonsSelectLevel");
        // Three cells and the two gaps between them: 280 * 3 + 24 * 2 = 888, which fits the 1000
        // wide panel. In height, five rows take 290 * 5 + 20 * 4 = 1530 of the 1540 given below.
        const float width = kCell.x * Columns + kSpacing.x * (Columns - 1);
        UIBuilder::Place(buttons, {0, -50}, {width, 1540});
        buttons.AddComponent<GridLayoutGroup>(kCell, kSpacing)
            .SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, Columns);
        window.ParentButtonsSelectLevel = &buttons.transform();
        auto& close = UIBuilder::CloseButton(panel, kPanelSize);
        // The handler needs only the window base, and tests that it still exists before closing
        // it.
        Ref<WindowBase> closing(windowBase);
        window.AddSubscription(close.OnClick.Subscribe([closing] {
            if (closing) closing->Close();
        }));
    }};

}  // namespace nk
