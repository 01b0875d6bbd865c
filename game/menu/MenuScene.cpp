/*
 * Builds the main menu in code under the scene name Menu. The registered function creates a few
 * free-standing helper objects, then a canvas root that carries the MenuMediator, and hangs the
 * bars, columns and buttons under that root. Bind connects a button to a method of the hub, while
 * widget components added beside the buttons keep counts, the name and availability up to date on
 * their own. The hub has to exist before anything is bound, and the debug panel is built last and
 * handed to it.
 */
#include <optional>

#include "engine/Core.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/AttemptsPanel.h"
#include "game/economy/OfferCheckers.h"
#include "game/menu/CheckerPressedNotification.h"
#include "game/menu/CheckingRewards.h"
#include "game/menu/MenuMediator.h"
#include "game/menu/MenuWidgets.h"
#include "game/ui/CheckEnableAudio.h"
#include "game/ui/TranslateComponent.h"
#include "game/ui/UIBuilder.h"

namespace nk {
namespace {

using Action = void (MenuMediator::*)();

constexpr Color kBackground = Color::Rgb(24, 18, 44);
constexpr Color kPill = Color::Rgb(16, 12, 30, 210);
constexpr Color kSideColor = Color::Rgb(78, 70, 140);
constexpr Color kShopColor = Color::Rgb(214, 120, 40);

void Bind(Button& button, MenuMediator& hub, Action action) {
    // The hub is held by Ref, so a click that comes after it is gone does nothing. The button
    // itself keeps the subscription, so callers have nothing to store. Action points to a
    // non-static member without arguments, which is why the static ShowCheatMenu cannot be bound
    // this way.
    Ref<MenuMediator> ref(hub);
    button.AddSubscription(button.OnClick.Subscribe([ref, action] {
        if (ref) (ref.Get()->*action)();
    }));
}

// A square button with a picture and its caption under it.
Button& IconButton(GameObject& parent, const std::string& name, const std::string& sprite, int captionId,
                   Vector2 position, float side, Color color) {
    auto& object = parent.AddChild(name);
    UIBuilder::Place(object, position, {side, side});
    object.AddComponent<Image>("ui_button", color);
    auto& button = object.AddComponent<Button>();
    // The picture and caption follow from side: 160 gives a picture of 112 and a caption centred
    // at -104. The caption is 44 high, so its top at -82 lies 2 below the button's edge at -80.
    UIBuilder::Icon(object, "Icon", sprite, {0, 0}, {side * 0.7f, side * 0.7f});
    auto& caption = UIBuilder::Label(object, "Caption", "", 28, {0, -side / 2 - 24}, {side + 70, 44});
    caption.SetBold(true);
    caption.gameObject().AddComponent<TranslateComponent>(captionId);
    return button;
}

// A rounded pill in the top bar: a picture and a count.
Text& CountPill(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 position,
                Vector2 size) {
    auto& pill = parent.AddChild(name);
    UIBuilder::Place(pill, position, size);
    // Not a raycast target, so a tap on the pill is left to a button behind it, as with the
    // rubies.
    pill.AddComponent<Image>("ui_panel", kPill).SetRaycastTarget(false);
    // The picture starts 12 from the left edge, followed by a gap of 9, the count, and 9 more at
    // the right. In a pill of 300 by 110 the picture is 85.8 wide and centred at -95.1, and the
    // count is 184.2 wide and centred at 48.9.
    const float icon = size.y * 0.78f;
    UIBuilder::Icon(pill, "Icon", sprite, {-size.x / 2 + icon / 2 + 12, 0}, {icon, icon});
    auto& count = UIBuilder::Label(pill, "CountCurrencyText", "0", 52, {icon / 2 + 6, 0}, {size.x - icon - 30, size.y},
                                   UIBuilder::BodyColor);
    count.SetBold(true);
    return count;
}

void AddCurrency(GameObject& parent, const std::string& name, const std::string& sprite, TypeCurrency type,
                 Vector2 position, Vector2 size) {
    Text& count = CountPill(parent, name, sprite, position, size);
    // The label's parent is the pill that CountPill made, so the CurrencyPanel lives on the pill
    // and replaces the starting 0 once it starts.
    count.transform().Parent()->GetGameObject().AddComponent<CurrencyPanel>(type, count);
}

GameObject& BuildCheatMenu(GameObject& root, MenuMediator& hub) {
    auto& cheat = root.AddChild("CheatMenu");
    cheat.AddComponent<RectTransform>().Stretch();
    UIBuilder::AddBackdrop(cheat);
    const Vector2 size{900, 1300};
    auto& panel = UIBuilder::Panel(cheat, "Panel", {0, 0}, size);
    UIBuilder::Icon(panel, "Icon", "menu_debug", {-300, 560}, {100, 100});
    UIBuilder::TranslatedLabel(panel, "TextTitle", 240, 60, {0, 560}, {500, 100});
    // The order decides both the place and the caption: the entry at index i takes text id 245 +
    // i, so one inserted in the middle shifts the captions of those after it.
    const std::pair<const char*, Action> buttons[] = {
        {"ButtonPlusRubies", &MenuMediator::PlusRubies},   {"ButtonPlusSkipAds", &MenuMediator::PlusSkipAds},
        {"ButtonPlusAttempts", &MenuMediator::PlusAttempts}, {"ButtonCollectCardNoki", &MenuMediator::CollectCardNoki},
        {"ButtonIncCountCups", &MenuMediator::IncCountCups}, {"ButtonCheckAuth", &MenuMediator::CheckAuth},
        {"ButtonTestGlobalTime", &MenuMediator::TestGlobalTime}, {"ButtonLoadTime", &MenuMediator::LoadTime},
        {"ButtonLoadCloudData", &MenuMediator::LoadCloudData},
    };
    int index = 0;
    for (const auto& [name, action] : buttons) {
        // Two columns filled from left to right, with the row taken by whole-number division.
        // Index 5 goes to the right in row 2, at x 205 and y 400 - 300 = 100; index 8, the last,
        // stands alone on the left at y -200.
        const float x = index % 2 == 0 ? -205.0f : 205.0f;
        const float y = 400.0f - static_cast<float>(index / 2) * 150.0f;
        Bind(UIBuilder::TextButton(panel, name, "", 245 + index, {x, y}, {390, 120}, UIBuilder::NeutralColor), hub,
             action);
        ++index;
    }
    auto& close = UIBuilder::CloseButton(panel, size);
    // Closing only hides the panel, because the hub keeps a reference to it and shows the same
    // object again.
    Ref<GameObject> hide(cheat);
    close.AddSubscription(close.OnClick.Subscribe([hide] {
        if (hide) hide->SetActive(false);
    }));
    cheat.SetActive(false);
    return cheat;
}

const SceneRegistration menuScene{"Menu", [] {
    GameObject::Create("Audio")->AddComponent<CheckEnableAudio>();
    GameObject::Create("CheckerPressedNotification")->AddComponent<CheckerPressedNotification>();
    GameObject::Create("CheckingRewards")->AddComponent<CheckingRewards>();
    GameObject::Create("ChangerDefaultUserName")->AddComponent<ChangerDefaultUserName>();
    GameObject* root = Canvas::CreateRoot();
    // Added before any button, since Bind needs the hub it will call.
    auto& hub = root->AddComponent<MenuMediator>();

    auto& background = root->AddChild("Background");
    background.AddComponent<RectTransform>().Stretch();
    background.AddComponent<Image>("", kBackground).SetRaycastTarget(false);
    // First among the siblings, so that the rest of the menu is drawn over it.
    background.transform().SetAsFirstSibling();

    // the top bar: the currencies, the player's name and the settings
    auto& top = root->AddChild("TopBar");
    UIBuilder::Place(top, {0, 820}, {1080, 260});
    GameObject* attempts = Resources::Instantiate(AttemptsPanel::TemplatePath, &top.transform());
    UIBuilder::Place(*attempts, {-330, 60}, {360, 120});
    // the attempts counter is also the way to buy more
    if (auto* panel = attempts->GetComponent<Image>()) panel->SetRaycastTarget(true);
    Bind(attempts->AddComponent<Button>(), hub, &MenuMediator::ShowShopAttemptsWindow);
    auto& rubies = top.AddChild("ButtonRubies");
    UIBuilder::Place(rubies, {30, 60}, {300, 110});
    Bind(rubies.AddComponent<Button>(), hub, &MenuMediator::ShowStoreWindow);
    // Fully transparent: it shows nothing but gives the button an area to hit, since the pill
    // inside takes no taps.
    rubies.AddComponent<Image>("", Color::Rgb(0, 0, 0, 0));
    AddCurrency(rubies, "CurrencyRubies", "icon_rubies", TypeCurrency::Rubies, {0, 0}, {300, 110});
    AddCurrency(top, "CurrencyCardsBoss", "icon_cards_boss", TypeCurrency::CardsBoss, {360, 60}, {300, 110});
    auto& name = top.AddChild("ButtonProfile");
    UIBuilder::Place(name, {-280, -75}, {460, 100});
    name.AddComponent<Image>("ui_panel", kPill);
    Bind(name.AddComponent<Button>(), hub, &MenuMediator::ShowProfileWindow);
    UIBuilder::Icon(name, "ImageUserIcon", "menu_profile", {-180, 0}, {80, 80});
    auto& userName = UIBuilder::Label(name, "TextUserName", "", 42, {45, 0}, {350, 90}, UIBuilder::TitleColor,
                                      TextAnchor::MiddleLeft);
    userName.SetBold(true);
    name.AddComponent<DisplayUserName>(userName);
    AddCurrency(top, "CurrencySkipAds", "icon_skip_ads", TypeCurrency::SkipAds, {150, -75}, {260, 100});
    Bind(IconButton(top, "ButtonSettings", "menu_settings", 18, {420, -75}, 110, UIBuilder::NeutralColor), hub,
         &MenuMediator::ShowSettingsWindow);
    // IconButton adds a caption below every button it makes. Here it would be centred at -75 - 55
    // - 24 = -154, with its top at -132, already under the bar's lower edge at -130. The lookup
    // depends on the child name Caption set in IconButton.
    top.transform().Find("ButtonSettings/Caption")->GetGameObject().SetActive(false);

    // the title and the house
    UIBuilder::Label(*root, "LabelTitle", "Nightkeep", 120, {0, 560}, {900, 150}, UIBuilder::TitleColor).SetBold(true);
    auto& subtitle = UIBuilder::Label(*root, "LabelSubtitle", "", 44, {0, 460}, {860, 70});
    subtitle.gameObject().AddComponent<TranslateComponent>(238);
    UIBuilder::Icon(*root, "ImageMoon", "menu_night", {200, 330}, {130, 130});
    auto& house = UIBuilder::Icon(*root, "ImageHouse", "menu_house", {0, 130}, {380, 380});

    // the timed offers on sale stand where the house is, newest first; the first one not seen
    // yet opens as a window
    auto& lines = root->AddChild("OfferLines");
    UIBuilder::Place(lines, {0, 130}, {980, 820});
    // 980 by 820 at a scale of 0.4 comes to 392 by 328, close to the 380 by 380 house that shares
    // its centre.
    lines.transform().SetLocalScale(0.4f);
    lines.AddComponent<HorizontalLayoutGroup>(60.0f);
    auto& linesChecker = lines.AddComponent<CheckerAvailableOfferLines>();
    linesChecker.SetOfferLineParent(lines.transform());
    // This looks at the number of children under OfferLines, so anything else placed there would
    // hide the house as well.
    lines.AddComponent<HideWhileOffersShown>(house.gameObject());
    root->AddComponent<CheckerIsNotShownOffers>();

    // the side columns
    auto& calendar = IconButton(*root, "ButtonDailyRewards", "menu_calendar", 24, {-430, 300}, 160, kSideColor);
    Bind(calendar, hub, &MenuMediator::ShowDailyRewardWindow);
    // The click is already bound, but ButtonCalendar keeps the button locked until the time has
    // loaded. The CanvasGroup is created first, as an argument, and lets the widget fade the
    // picture and caption together.
    calendar.gameObject().AddComponent<ButtonCalendar>(calendar, calendar.gameObject().AddComponent<CanvasGroup>());
    Bind(IconButton(*root, "ButtonWheelFortune", "menu_wheel", 25, {-430, 80}, 160, kSideColor), hub,
         &MenuMediator::ShowWheelFortune);
    Bind(IconButton(*root, "ButtonTalents", "menu_talents", 26, {-430, -140}, 160, kSideColor), hub,
         &MenuMediator::ShowTalentWindow);
    Bind(IconButton(*root, "ButtonShop", "menu_shop", 17, {430, 300}, 160, kShopColor), hub,
         &MenuMediator::ShowStoreWindow);
    auto& offers = IconButton(*root, "ButtonOffers", "menu_offer", 233, {430, 80}, 160, kShopColor);
    Bind(offers, hub, &MenuMediator::ShowOfferWindow);
    // Removes the whole button when the shop has no offers, so other code must not count on
    // ButtonOffers being present.
    offers.gameObject().AddComponent<ButtonOffers>();
    Bind(IconButton(*root, "ButtonFreeRubies", "menu_ads", 234, {430, -140}, 160, kShopColor), hub,
         &MenuMediator::ShowSimpleRewardAdsWindow);

    // the big play button
    auto& play = UIBuilder::TextButton(*root, "ButtonPlay", "Play", 16, {0, -390}, {700, 210});
    // The picture takes x from -305 to -175 on a button whose left edge is -350, so the label gets
    // uneven insets of its own. The lookup needs the child to be called Label.
    play.transform().Find("Label")->GetGameObject().GetComponent<RectTransform>()->Stretch(150, 6, 12, 6);
    UIBuilder::Icon(play.gameObject(), "Icon", "menu_play", {-240, 0}, {130, 130});
    Bind(play, hub, &MenuMediator::ButtonPlayClicked);

    // the bottom row
    const std::tuple<const char*, const char*, int, Action> row[] = {
        {"ButtonMemonFactory", "menu_memon_factory", 27, &MenuMediator::ShowMemonFactoryWindow},
        {"ButtonArena", "menu_arena", 28, &MenuMediator::ShowSelectTeamCombat},
        {"ButtonMemonShop", "menu_memon_shop", 235, &MenuMediator::ShowMemonShopWindow},
        {"ButtonLeaderboard", "menu_leaderboard", 23, &MenuMediator::ShowLiederboard},
        {"ButtonFeedback", "menu_feedback", 236, &MenuMediator::ShowSendFeedbackMessage},
    };
    // Five buttons 210 apart stand evenly around 0: -420, -210, 0, 210 and 420. A sixth would land
    // at 630, past the top bar's half-width of 540, so a longer row needs a new start and step.
    float x = -420;
    for (const auto& [rowName, sprite, caption, action] : row) {
        Bind(IconButton(*root, rowName, sprite, caption, {x, -650}, 150, kSideColor), hub, action);
        x += 210;
    }

    auto& community = UIBuilder::TextButton(*root, "ButtonCommunity", "Community", 237, {-250, -850}, {420, 110},
                                            UIBuilder::NeutralColor);
    // Not bound to the hub: ButtonCommunity adds its own click handler when it starts.
    community.gameObject().AddComponent<ButtonCommunity>(community);
    // the test bench's night, which the scripted runs start from
    auto& testNight = UIBuilder::TextButton(*root, "ButtonTestNight", "Test night", 0, {250, -850}, {420, 110},
                                            UIBuilder::NeutralColor);
    Bind(testNight, hub, &MenuMediator::LoadTestScene);

    // ShowCheatMenu does nothing until this is set. Building the panel last also places it after
    // the root's other children made here.
    hub.SetCheatMenu(BuildCheatMenu(*root, hub));
}};

}  // namespace
}  // namespace nk
