/*
 * Shows one talent of a night's tree and opens its purchase window on a click. The template
 * creates the widgets, injection supplies the services, and Run binds the node to a talent and a
 * night, once. From then on two events keep it current: a bought talent refreshes the lock and the
 * check mark, and a change of availability refreshes the badge. The lock and the click handler
 * share the same two conditions, night reached and predecessor owned, so a node that looks locked
 * also ignores clicks.
 */
#include "game/economy/ButtonTalent.h"

#include <locale>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/economy/ITalentService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr int kTextNight = 10;  // "Night *"
constexpr Color kFrameColor = Color::Rgb(255, 190, 80);
constexpr Color kFaceColor = Color::Rgb(58, 40, 92);
constexpr Color kRibbonColor = Color::Rgb(170, 40, 70);
constexpr Color kTitleRibbonColor = Color::Rgb(196, 52, 84);
constexpr Color kLockShade = Color::Rgb(10, 8, 20, 170);
constexpr Color kBadgeColor = Color::Rgb(236, 56, 56);
}  // namespace

std::string FormatTalentValue(float value) {
    std::ostringstream out;
    // The classic locale fixes the point as decimal separator and adds no digit grouping, whatever
    // the global locale is. The default float format drops trailing zeros, so 10 gives "+10" and
    // 1.5 gives "+1.5".
    out.imbue(std::locale::classic());
    out << '+' << value;
    return out.str();
}

// Children added later are drawn over earlier ones, so the order matters here: the lock's shade
// covers the icon and the value ribbon, while the check mark, the badge and the title stay above
// the shade.
const TemplateRegistration ButtonTalent::_template{
    TemplatePath, [](GameObject& root) {
        // Anchored at the top middle of its night block, where the tree's positions start.
        root.AddComponent<RectTransform>().Place({0.5f, 1.0f}, {0, 0}, Size);
        auto& talent = root.AddComponent<ButtonTalent>();
        auto& frame = root.AddComponent<Image>("ui_panel_edge", kFrameColor);
        auto& button = root.AddComponent<Button>();
        button.SetTargetGraphic(&frame);
        talent._button = &button;
        auto& face = root.AddChild("Face");
        // The inset of 10 on each side leaves a rim of the 210 frame visible around a face of 190.
        face.AddComponent<RectTransform>().Stretch(10, 10, 10, 10);
        face.AddComponent<Image>("ui_panel", kFaceColor).SetRaycastTarget(false);
        talent._imageIcon = &UIBuilder::Icon(root, "ImageIcon", "", {0, 22}, {120, 120});

        auto& ribbon = root.AddChild("ImageRibbon");
        UIBuilder::Place(ribbon, {0, -78}, {180, 64});
        auto& ribbonImage = ribbon.AddComponent<Image>("", kRibbonColor);
        ribbonImage.SetRaycastTarget(false);
        talent._imageRibbon = &ribbonImage;
        auto& value = UIBuilder::Label(ribbon, "TextValueTalent", "", 44, {0, 0}, {176, 60}, Color::White());
        value.SetBold(true);
        talent._textValueTalent = &value;

        auto& lock = root.AddChild("ImageLock");
        lock.AddComponent<RectTransform>().Stretch(10, 10, 10, 10);
        lock.AddComponent<Image>("ui_panel", kLockShade).SetRaycastTarget(false);
        UIBuilder::Icon(lock, "IconLock", "arena_lock", {0, 10}, {100, 100});
        talent._imageLock = &lock;

        auto& check = UIBuilder::Icon(root, "CheckMark", "arena_team_check", {72, 72}, {84, 84}).gameObject();
        // The check mark, badge and title start hidden, so a node that has not been run shows none
        // of them.
        check.SetActive(false);
        talent._checkMark = &check;

        auto& badge = root.AddChild("NotificationIcon");
        UIBuilder::Place(badge, {-78, 78}, {60, 60});
        badge.AddComponent<Image>("ui_button", kBadgeColor).SetRaycastTarget(false);
        UIBuilder::Label(badge, "Mark", "!", 44, {0, 0}, {60, 60}, Color::White()).SetBold(true);
        badge.SetActive(false);
        talent._notificationIcon = &badge;

        auto& title = root.AddChild("RibbonTitle");
        UIBuilder::Place(title, {0, 160}, {400, 84});
        title.AddComponent<Image>("ui_button", kTitleRibbonColor).SetRaycastTarget(false);
        auto& titleText = UIBuilder::Label(title, "TitleRibbonText", "", 48, {0, 0}, {380, 80}, UIBuilder::TitleColor);
        titleText.SetBold(true);
        talent._titleRibbonText = &titleText;
        title.SetActive(false);
        talent._ribbonTitle = &title;
    }};

void ButtonTalent::InjectFrom(Container& container) {
    Construct(container.Resolve<ITalentService>(), container.Resolve<IStatsService>(),
              container.TryResolve<IUIFactoryService>());
    // Set outside Construct, so code that calls Construct directly gets a node without a
    // translator, and SetMainTalent then uses its English text.
    _translateService = container.TryResolve<ITranslateService>();
}

void ButtonTalent::Construct(std::shared_ptr<ITalentService> talentService, std::shared_ptr<IStatsService> statsService,
                             std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _talentService = std::move(talentService);
    _statsService = std::move(statsService);
    _uiFactoryService = std::move(uiFactoryService);
}

GameObject* ButtonTalent::LockIcon() const { return _imageLock.Get(); }
GameObject* ButtonTalent::CheckMark() const { return _checkMark.Get(); }
GameObject* ButtonTalent::NotificationIcon() const { return _notificationIcon.Get(); }
GameObject* ButtonTalent::RibbonTitle() const { return _ribbonTitle.Get(); }

void ButtonTalent::Run(int numberTalent, int numberNight) {
    // a second run would subscribe every handler twice
    if (_ran || !_talentService || !_statsService) return;
    // Marked after the service test, so a Run that comes before injection does nothing and can be
    // repeated later.
    _ran = true;
    // Init has to come first, because CheckAvailable reads the talent number and the known flag
    // that it sets.
    Init(numberTalent, numberNight);
    CheckAvailable();
    AddSubscription(_talentService->MaybeAvailableStatus.Subscribe([this] { CheckAvailable(); }));
}

void ButtonTalent::Init(int numberTalent, int numberNight) {
    _numberTalent = numberTalent;
    _numberNight = numberNight;
    const TalentData* data = _talentService->GetTalentData(numberTalent);
    // A talent absent from the table leaves the node inert: it stays locked, shows "?" as its
    // value, has neither check mark nor badge, and ignores clicks.
    _known = data != nullptr;
    if (!_known) Log::Warning(Str("talent button: no talent ", numberTalent, " in the table"));
    // Copied, so the node does not depend on the table entry staying at the same address.
    _talent = data ? *data : TalentData{};
    if (Image* icon = _imageIcon.Get()) icon->SetSprite(_talent.IconTalent);
    UpdateDisplay();
    if (Button* button = _button.Get()) AddSubscription(button->OnClick.Subscribe([this] { OnClickButton(); }));
    // The handler receives no talent number, so every purchase refreshes this node. That is needed
    // beyond its own purchase, since buying the predecessor can open the lock here.
    AddSubscription(_talentService->BoughtTalent.Subscribe([this] { OnBoughtTalent(); }));
    if (Image* ribbon = _imageRibbon.Get()) ribbon->SetSprite(_talent.SpriteRibbon);
    if (Text* value = _textValueTalent.Get()) value->SetText(_known ? FormatTalentValue(_talent.Value) : "?");
}

bool ButtonTalent::IsNightReached() const {
    // The night itself counts as reached: at user level 3 a node of night 3 passes and one of
    // night 4 does not.
    return _statsService && _statsService->CurrentLevelUser() >= _numberNight;
}

bool ButtonTalent::IsPreviousOwned() const {
    // -1 marks a root of the tree, which has no predecessor to own.
    return _talent.PreviousNumberTalent == -1 || (_statsService && _statsService->IsHasTalent(_talent.PreviousNumberTalent));
}

void ButtonTalent::UpdateDisplay() {
    UpdateLockIcon();
    UpdateCheckmark();
}

void ButtonTalent::OnBoughtTalent() { UpdateDisplay(); }

void ButtonTalent::UpdateLockIcon() {
    // Price plays no part here: a node the player cannot afford yet is still shown unlocked, and
    // the purchase window deals with the missing rubies.
    if (GameObject* lock = _imageLock.Get()) lock->SetActive(!_known || !IsNightReached() || !IsPreviousOwned());
}

void ButtonTalent::UpdateCheckmark() {
    if (GameObject* check = _checkMark.Get())
        check->SetActive(_known && _statsService && _statsService->IsHasTalent(_numberTalent));
}

void ButtonTalent::CheckAvailable() {
    if (GameObject* badge = _notificationIcon.Get())
        badge->SetActive(_known && _talentService && _talentService->CheckAvailableTalent(_numberTalent));
}

void ButtonTalent::OnClickButton() {
    if (!_known || !_uiFactoryService || !IsNightReached() || !IsPreviousOwned()) return;
    // The stats service is not null at this point, because IsNightReached has just returned true.
    // An owned talent opens no window.
    if (_statsService->IsHasTalent(_numberTalent)) return;
    _uiFactoryService->ShowBuyTalentWindow(_numberTalent, *this);
}

// Works from its own argument, so it does not depend on Run having been called; night 3 without a
// translator reads "Night 3".
void ButtonTalent::SetMainTalent(int numberNight) {
    if (Text* title = _titleRibbonText.Get())
        title->SetText(_translateService ? _translateService->GetTranslateWithArguments(kTextNight, std::vector<int>{numberNight})
                                         : "Night " + std::to_string(numberNight));
    if (GameObject* ribbon = _ribbonTitle.Get()) ribbon->SetActive(true);
}

}  // namespace nk
