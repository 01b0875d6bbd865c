/*
 * Creates the arena's totem and spell controls as a tree of UI objects and hands the finished
 * widgets to the components that drive them, through those components' public fields. Build
 * installs the totem effects on both sides first, then fills the placement panel with the totem
 * strip and the fight panel with the mana bar and two spell panels. The helpers keep no state, so
 * what they make lives on in the object tree. The placement panel's position is read while the
 * strip is built, so that panel has to be in its final place before Build runs.
 */
#include "game/memons/arena/spells/ArenaSpellsScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/memons/arena/Combat.h"
#include "game/memons/arena/MemonCombatTeam.h"
#include "game/memons/arena/spells/FlaskActivateButton.h"
#include "game/memons/arena/spells/SpellsView.h"
#include "game/memons/arena/totems/AreaTotems.h"
#include "game/memons/arena/totems/ButtonTotem.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/UIBuilder.h"

namespace nk {
namespace {
// Canvas y of the totem strip (between the names and the top row of the grids) and of the panels'
// centre (set by the arena scene).
constexpr float kTotemStripY = 668;
constexpr Color kManaColor = Color::Rgb(80, 150, 255);

// Gives 0 for a panel without a RectTransform, which leaves the strip's canvas y unshifted.
float PanelY(GameObject& panel) {
    const auto* rect = panel.GetComponent<RectTransform>();
    return rect ? rect->AnchoredPosition().y : 0.0f;
}

// The enum's number becomes part of the object name, which keeps the names of the three buttons in
// one strip apart.
void BuildTotemButton(GameObject& strip, TotemType type, float x) {
    GameObject& root =
        UIBuilder::Panel(strip, "ButtonTotem" + std::to_string(static_cast<int>(type)), {x, 0}, {230, 200});
    auto& button = root.AddComponent<ButtonTotem>();
    button._totemType = type;
    button._imageTotem = UIBuilder::Icon(root, "ImageTotem", "", {-20, 22}, {120, 120});
    GameObject& badge = UIBuilder::Panel(root, "PanelCount", {70, 60}, {70, 56});
    button._countTotems =
        UIBuilder::Label(badge, "TextCount", "0", 34, {0, 0}, {66, 52}, UIBuilder::TitleColor);
    GameObject& price = root.AddChild("PanelPrice");
    UIBuilder::Place(price, {-24, -70}, {150, 48});
    UIBuilder::Icon(price, "IconRubies", "icon_rubies", {-50, 0}, {40, 40});
    button._priceRubies = UIBuilder::Label(price, "TextPrice", "", 32, {12, 0}, {80, 46});
    button._buttonBuy = UIBuilder::TextButton(root, "ButtonBuy", "+", 0, {80, -68}, {56, 56});
    button._informationButton =
        UIBuilder::TextButton(root, "ButtonInformation", "i", 0, {80, -4}, {52, 52}, UIBuilder::PanelEdge);
}

void BuildTotems(GameObject& preGamePanel) {
    GameObject& strip = preGamePanel.AddChild("PanelTotems");
    // The strip is a child of the panel, so the panel's own y is taken off the canvas y: with the
    // panel at 100 the strip gets 568, and 100 + 568 is 668 again.
    UIBuilder::Place(strip, {0, kTotemStripY - PanelY(preGamePanel)}, {1000, 210});
    UIBuilder::TranslatedLabel(strip, "TextTotems", 202, 38, {-400, 0}, {180, 80});
    // The three x values are 250 apart and a button panel is 230 wide, which leaves a gap of 20. A
    // change to one number needs the others checked.
    BuildTotemButton(strip, TotemType::Defense, -170);
    BuildTotemButton(strip, TotemType::Damage, 80);
    BuildTotemButton(strip, TotemType::Health, 330);
}

void BuildSpells(GameObject& gamePanel) {
    // The view's own object stays active from the scene's start, so the spells core exists before
    // the start press shows the fight panel.
    Transform* parent = gamePanel.transform().Parent();
    // Without a parent the view falls back to the fight panel itself and is then active only while
    // that panel is.
    GameObject& viewObject =
        parent ? parent->GetGameObject().AddChild("SpellsView") : gamePanel.AddChild("SpellsView");
    // This object just carries the component; the visible parts are built under the fight panel
    // and reached through the view's fields.
    UIBuilder::Place(viewObject, {0, 0}, {1, 1});
    auto& view = viewObject.AddComponent<SpellsView>();

    // The mana bar, always shown in the fight.
    GameObject& manaBar = UIBuilder::Panel(gamePanel, "ManaBar", {-60, 120}, {760, 56});
    GameObject& fill = manaBar.AddChild("Fill");
    fill.AddComponent<RectTransform>().Stretch(10, 10, 10, 10);
    auto& fillImage = fill.AddComponent<Image>("ui_bar_fill", kManaColor);
    fillImage.SetRaycastTarget(false);
    // Starts full, in step with SpellsCore, which sets the mana to its maximum on construction.
    fillImage.SetFilled(FillMethod::Horizontal, 1.0f);
    Text& manaText = UIBuilder::Label(manaBar, "TextMana", "", 34, {0, 0}, {740, 52});
    UIBuilder::Icon(gamePanel, "IconMana", "icon_mana", {-470, 120}, {64, 64});
    // The bar keeps working on the fill image and text made above. Both belong to objects below
    // gamePanel, the same panel the bar is attached to.
    view._progressBar = gamePanel.AddComponent<ProgressBar>(&fillImage, &manaText);

    // The spell buttons and the flask while no spell is being cast.
    GameObject& select = gamePanel.AddChild("SelectSpellPanel");
    UIBuilder::Place(select, {0, -40}, {1080, 240});
    GameObject& buttons = select.AddChild("SpellButtons");
    UIBuilder::Place(buttons, {-120, 0}, {700, 240});
    auto& panel = buttons.AddComponent<PanelSpellButtons>();
    // The object that carries the component is also the parent it is given for the spell buttons.
    panel._spellButtonParent = buttons;
    view._panelSpellButtons = panel;
    view._selectSpellPanel = select;

    GameObject& flaskRoot = UIBuilder::Panel(select, "FlaskButton", {385, 0}, {200, 230});
    auto& flask = flaskRoot.AddComponent<FlaskActivateButton>();
    Button& flaskButton = UIBuilder::TextButton(flaskRoot, "ButtonFlask", "Mana flask", 198, {0, 22},
                                                {180, 180}, UIBuilder::NeutralColor);
    // Moves the caption down and makes it smaller, leaving room for the flask image placed above
    // it on the same button.
    if (Text* caption = flaskButton.gameObject().GetComponentInChildren<Text>(true)) {
        UIBuilder::Place(caption->gameObject(), {0, -58}, {176, 44});
        caption->SetFontSize(26);
    }
    UIBuilder::Icon(flaskButton.gameObject(), "ImageFlask", "mana_flask", {0, 16}, {110, 110});
    GameObject& count = UIBuilder::Panel(flaskRoot, "PanelCount", {0, -90}, {110, 50});
    flask._countFlaskText =
        UIBuilder::Label(count, "TextCount", "0", 32, {0, 0}, {100, 46}, UIBuilder::TitleColor);
    flask._button = flaskButton;

    // While a spell waits for its selections: what to select, and the way out.
    GameObject& active = gamePanel.AddChild("StartActiveSpellPanel");
    // Same position and size as SelectSpellPanel, so one panel can take the other's place without
    // shifting the layout.
    UIBuilder::Place(active, {0, -40}, {1080, 240});
    GameObject& tipsRoot = UIBuilder::Panel(active, "TipsSpellPanel", {0, 50}, {900, 100});
    auto& tips = tipsRoot.AddComponent<TipsSpellPanel>();
    tips._tipsText = UIBuilder::Label(tipsRoot, "TextTips", "", 42, {0, 0}, {880, 96}, UIBuilder::TitleColor);
    view._tipsSpellPanel = tips;
    view._cancelButton = UIBuilder::TextButton(active, "ButtonCancel", "Cancel", 215, {0, -70}, {360, 110},
                                               UIBuilder::CloseColor);
    view._startActiveSpellPanel = active;
    // Hidden at first because no spell is being cast; the view holds the reference needed to show
    // it.
    active.SetActive(false);
}
}  // namespace

void ArenaSpellsScene::Build(Combat& combat, MemonCombatTeam& mine, MemonCombatTeam& enemy,
                             GameObject& preGamePanel, GameObject& gamePanel) {
    (void)combat;
    InstallAreaTotems(mine);
    InstallAreaTotems(enemy);
    BuildTotems(preGamePanel);
    BuildSpells(gamePanel);
}

}  // namespace nk
