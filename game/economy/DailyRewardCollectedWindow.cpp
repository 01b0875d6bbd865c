/*
 * Builds and drives the popup that shows a reward that was just taken. The template lambda creates
 * the object tree and leaves references to the parts that change; Run then fills them and picks
 * one of two icons. Run also remembers the daily window underneath, because Close shuts that
 * window as well as this one.
 */
#include "game/economy/DailyRewardCollectedWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kTextReward = 153;  // "Reward"
constexpr int kTextOk = 2;        // "OK"
}  // namespace

const TemplateRegistration DailyRewardCollectedWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<DailyRewardCollectedWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, {760, 820});
        UIBuilder::TranslatedLabel(panel, "TextTitle", kTextReward, 72, {0, 310}, {640, 110});
        // The two icons share one position and size, so just one may be active at a time; Run
        // makes that choice.
        window._iconCurrency = &UIBuilder::Icon(panel, "IconCurrency", "", {0, 70}, {260, 260});
        window._bossCardIcon =
            &UIBuilder::Icon(panel, "BossCardIcon", "icon_cards_boss", {0, 70}, {260, 260});
        window._bossCardIcon->gameObject().SetActive(false);
        auto& count = UIBuilder::Label(panel, "TextCountCurrency", "", 96, {0, -140}, {600, 130},
                                       UIBuilder::TitleColor);
        count.SetBold(true);
        window._textCountCurrency = &count;
        auto& ok = UIBuilder::TextButton(panel, "ButtonClose", "", kTextOk, {0, -310}, {380, 130});
        // The OK button goes through Close rather than straight to the WindowBase, so that the
        // daily window is closed too.
        window.AddSubscription(ok.OnClick.Subscribe([&window] { window.Close(); }));
    }};

void DailyRewardCollectedWindow::Run(const std::string& iconCurrency, int count, bool isBossCard,
                                     WindowBase& dailyRewardsWindow) {
    // The sprite is set even for a boss card, where this icon is hidden at once and the fixed card
    // icon takes its place.
    if (Image* icon = _iconCurrency.Get()) {
        icon->SetSprite(iconCurrency);
        icon->gameObject().SetActive(!isBossCard);
    }
    if (Image* icon = _bossCardIcon.Get()) icon->gameObject().SetActive(isBossCard);
    if (Text* t = _textCountCurrency.Get()) t->SetText(std::to_string(count));
    _dailyRewardsWindow = &dailyRewardsWindow;
}

void DailyRewardCollectedWindow::Close() {
    // Each window is tested for being gone or already closing, so a repeated tap on OK does not
    // close either of them twice. Before Run there is no daily window, and this popup closes
    // alone.
    if (WindowBase* daily = _dailyRewardsWindow.Get(); daily && !daily->IsClosing()) daily->Close();
    if (WindowBase* self = _windowBase.Get(); self && !self->IsClosing()) self->Close();
}

}  // namespace nk
