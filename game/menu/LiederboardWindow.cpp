/*
 * Builds the leaderboard window and its rows. The template creates the window in its loading
 * state, with the main panel hidden; Init then swaps the two and adds a row for every entry it
 * receives. Rows keep the order they arrive in, since nothing here sorts them, and a place number
 * is simply the position in that order. The player's own row is found by comparing user ids.
 */
#include "game/menu/LiederboardWindow.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/AuthService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {
constexpr Vector2 kPanelSize{960, 1700};
// Distance from one row to the next; the row itself is 6 units lower, which leaves a gap.
constexpr float kRowHeight = 62;
constexpr float kRowsTop = 560;
constexpr int kPlaceTextId = 173;
constexpr int kNameTextId = 171;
constexpr int kCupsTextId = 172;

// The icon turns while the rows are on their way.
class LoadingSpin final : public Component {
public:
    // A full turn ends at the angle it began with, so restarting the loop shows no jump, and
    // linear easing keeps the speed even across it. Unscaled time keeps the icon turning while
    // game time is slowed or paused.
    void Start() override {
        Tweens::Rotate(transform(), -360, 1.2f, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetUnscaledTime(true)
            .SetLoops(-1, LoopType::Restart);
    }
};

}  // namespace

// Rows are made here rather than from a template: the window is their only user.
LiederboardItem& LiederboardItem::Build(GameObject& parent, int index) {
    auto& row = parent.AddChild("LiederboardItem_" + std::to_string(index + 1));
    // Rows go downwards from kRowsTop: index 0 sits at 560, index 1 at 498 and index 9 at 560 -
    // 558 = 2.
    UIBuilder::Place(row, {0, kRowsTop - kRowHeight * static_cast<float>(index)}, {860, kRowHeight - 6});
    auto& item = row.AddComponent<LiederboardItem>();
    auto& outline = row.AddChild("MyOutline");
    // Reaches 5 units beyond the row on every side, so the face, which fills just the row, leaves
    // a rim visible. The gap of 6 between rows has room for it.
    outline.AddComponent<RectTransform>().Stretch(-5, -5, -5, -5);
    outline.AddComponent<Image>("ui_panel_edge", UIBuilder::TitleColor).SetRaycastTarget(false);
    // Hidden until EnableMyOutline is called.
    outline.SetActive(false);
    item._myOutline = &outline;
    auto& face = row.AddChild("Face");
    face.AddComponent<RectTransform>().Stretch();
    // Alternating shades help the eye follow a row: even indexes get the lighter one.
    const Color shade = index % 2 == 0 ? Color::Rgb(58, 49, 88) : Color::Rgb(50, 42, 77);
    face.AddComponent<Image>("ui_panel", shade).SetRaycastTarget(false);
    item._numberPlaceText = &UIBuilder::Label(row, "TextNumberPlace", "", 34, {-370, 0}, {100, 56},
                                              UIBuilder::TitleColor);
    item._numberPlaceText->SetBold(true);
    auto& name = UIBuilder::Label(row, "TextUserName", "", 32, {-20, 0}, {560, 56}, UIBuilder::BodyColor,
                                  TextAnchor::MiddleLeft);
    // names come from other players: shown as typed, never as markup
    name.SetRichTextEnabled(false);
    item._userNameText = &name;
    UIBuilder::Icon(row, "IconCup", "arena_cup", {300, 0}, {44, 44});
    item._countCupsText = &UIBuilder::Label(row, "TextCountCups", "", 34, {375, 0}, {110, 56},
                                            UIBuilder::BodyColor, TextAnchor::MiddleLeft);
    return item;
}

// Expects the place counted from 1, unlike the index given to Build. The uid is kept for lookup
// and isn't displayed.
void LiederboardItem::Run(const LiederUserData& data, int numberPlace, const std::string& uid) {
    _uid = uid;
    if (Text* t = _numberPlaceText.Get()) t->SetText(std::to_string(numberPlace));
    if (Text* t = _userNameText.Get()) t->SetText(data.UserName);
    if (Text* t = _countCupsText.Get()) t->SetText(std::to_string(data.Count));
}

void LiederboardItem::EnableMyOutline() {
    if (GameObject* outline = _myOutline.Get()) outline->SetActive(true);
}

// Reads the outline object's own active flag, so there is no second flag to keep in step; a
// missing outline counts as not outlined.
bool LiederboardItem::IsOutlined() const {
    GameObject* outline = _myOutline.Get();
    return outline && outline->ActiveSelf();
}

// Runs for the root of a new window and stores references to the parts that Init later switches or
// fills.
const TemplateRegistration LiederboardWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<LiederboardWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        UIBuilder::Icon(panel, "IconTitle", "arena_cup", {-260, 760}, {90, 90});
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 62, {40, 760}, {520, 100});
        auto& close = UIBuilder::CloseButton(panel, kPanelSize);
        // The click handler holds a Ref and tests it, so a click after the window is gone does
        // nothing.
        Ref<LiederboardWindow> self(window);
        window.AddSubscription(close.OnClick.Subscribe([self] {
            if (self) self->Close();
        }));

        auto& loading = UIBuilder::Icon(panel, "LoadingIcon", "icon_loading", {0, 0}, {160, 160});
        loading.gameObject().AddComponent<LoadingSpin>();
        window._loadingIcon = &loading.gameObject();

        auto& main = panel.AddChild("MainPanel");
        main.AddComponent<RectTransform>().Stretch();
        UIBuilder::TranslatedLabel(main, "TextPlace", kPlaceTextId, 30, {-370, 640}, {140, 50},
                                   UIBuilder::BodyColor);
        auto& nameHeader = UIBuilder::TranslatedLabel(main, "TextName", kNameTextId, 30, {-20, 640}, {560, 50},
                                                      UIBuilder::BodyColor);
        nameHeader.SetAlignment(TextAnchor::MiddleLeft);
        UIBuilder::TranslatedLabel(main, "TextCups", kCupsTextId, 30, {340, 640}, {200, 50}, UIBuilder::BodyColor);
        auto& items = main.AddChild("Items");
        items.AddComponent<RectTransform>().Stretch();
        window._parentLiederboardItems = &items;
        auto& empty = UIBuilder::TranslatedLabel(main, "TextEmpty", EmptyTextId, 40, {0, 0}, {800, 100},
                                                 UIBuilder::BodyColor);
        // Starts hidden, so the message can't appear before Init knows whether there are rows.
        empty.gameObject().SetActive(false);
        window._emptyText = &empty.gameObject();
        main.SetActive(false);
        window._mainPanel = &main;
    }};

void LiederboardWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<AuthService>());
}

void LiederboardWindow::Construct(std::shared_ptr<AuthService> authService) {
    _authService = std::move(authService);
}

// Ends the loading state even for an empty list, in which case the message takes the place of the
// rows.
void LiederboardWindow::Init(const std::vector<std::pair<LiederUserData, std::string>>& rows) {
    if (GameObject* loading = _loadingIcon.Get()) loading->SetActive(false);
    if (GameObject* main = _mainPanel.Get()) main->SetActive(true);
    GameObject* parent = _parentLiederboardItems.Get();
    if (!parent) return;
    // Without an auth service the comparison falls back to the id that stands for a player who
    // isn't signed in.
    const std::string myUid = _authService ? _authService->GetUserId() : AuthService::NoAuthUserId;
    int index = 0;
    for (const auto& [data, uid] : rows) {
        LiederboardItem& item = LiederboardItem::Build(*parent, index);
        // The index counts from 0 for the layout, the place from 1 for the reader: the first entry
        // is built at index 0 and shows 1.
        item.Run(data, index + 1, uid);
        if (uid == myUid) item.EnableMyOutline();
        ++index;
    }
    if (GameObject* empty = _emptyText.Get()) empty->SetActive(rows.empty());
}

void LiederboardWindow::Close() {
    if (WindowBase* window = _windowBase.Get()) window->Close();
}

// The icon's active flag is the loading state itself: Init clears it, and a missing icon counts as
// not loading.
bool LiederboardWindow::IsLoading() const {
    GameObject* loading = _loadingIcon.Get();
    return loading && loading->ActiveSelf();
}

// Collected from the hierarchy on each call, so the result follows the rows that exist now.
// Children without a LiederboardItem are skipped, and the pointers don't own the rows.
std::vector<LiederboardItem*> LiederboardWindow::Items() const {
    std::vector<LiederboardItem*> items;
    if (GameObject* parent = _parentLiederboardItems.Get())
        for (Transform* child : parent->transform().Children())
            if (auto* item = child->GetGameObject().GetComponent<LiederboardItem>()) items.push_back(item);
    return items;
}

}  // namespace nk
