/*
 * Builds the window that presents a wheel prize and fills it in. The registered template creates
 * the panel, icons, count and button in code and stores references to them in the component. Run
 * then writes one prize through those references. Until Run is called the icons have no sprite and
 * the count no text.
 */
#include "game/economy/WheelFortuneCollectedWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kTextTitle = 270;  // "You won!"
constexpr int kTextCollect = 29;  // "Collect"
constexpr Vector2 kPanelSize{820, 900};
}  // namespace

const TemplateRegistration WheelFortuneCollectedWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<WheelFortuneCollectedWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::TranslatedLabel(panel, "TextTitle", kTextTitle, 72, {0, 340}, {700, 110});
        auto& boss = UIBuilder::Icon(panel, "IconBoss", "", {0, 60}, {320, 320});
        // Hidden from the start, since only card prizes come with a boss; Run switches it on when
        // it is given a boss icon.
        boss.gameObject().SetActive(false);
        window._iconBoss = &boss;
        window._iconCurrency = &UIBuilder::Icon(panel, "IconCurrency", "", {0, 60}, {240, 240});
        auto& count = UIBuilder::Label(panel, "TextCountCurrency", "", 84, {0, -170}, {600, 110},
                                       UIBuilder::TitleColor);
        count.SetBold(true);
        window._countCurrencyText = &count;
        auto& ok = UIBuilder::TextButton(panel, "ButtonOk", "", kTextCollect, {0, -340}, {420, 140});
        Ref<WindowBase> close(windowBase);
        // Tests the reference and the closing state first, so a second tap while the window is
        // closing does not call Close again.
        window.AddSubscription(ok.OnClick.Subscribe([close] {
            if (close && !close->IsClosing()) close->Close();
        }));
    }};

void WheelFortuneCollectedWindow::Run(const std::string& spriteIcon, int countCurrency, const std::string& iconBoss) {
    // An empty boss icon is how the caller says the prize has no boss; the card's placement and
    // the boss's visibility both follow from it.
    const bool boss = !iconBoss.empty();
    if (Image* i = _iconCurrency.Get()) {
        i->SetSprite(spriteIcon);
        // beside a boss the card is a badge in the picture's corner
        if (boss)
            UIBuilder::Place(i->gameObject(), {130, -60}, {130, 130});
    }
    if (Image* b = _iconBoss.Get()) {
        b->SetSprite(iconBoss);
        b->gameObject().SetActive(boss);
    }
    if (Text* t = _countCurrencyText.Get()) t->SetText(std::to_string(countCurrency));
}

}  // namespace nk
