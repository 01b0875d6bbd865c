/*
 * Shows one of two documents in a scrolling window with a tab for each. The registered template
 * builds the widgets and stores references to them; a tab click calls Run, which shows the window
 * and passes the type to ShowDocument. That sets the title, loads the text, sizes the scroll
 * content and recolours the tabs. The content height comes from WrappedTextHeight, which estimates
 * line breaks from approximate character widths. _hasDocument records that a document was chosen,
 * so OnEnable fills in the privacy policy only when none was.
 */
#include "game/frame/UserDocumentationWindow.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/ITranslateService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {
namespace {
constexpr Vector2 kPanelSize{960, 1640};
constexpr Vector2 kViewSize{860, 1180};
constexpr float kViewY = -60;
// Applied on both sides: the text wraps at 860 - 2 * 28 = 804, which ShowDocument must pass to the
// height estimate to match the layout.
constexpr float kTextInsetX = 28;
constexpr float kTextInsetY = 24;
constexpr Color kViewColor = Color::Rgb(30, 25, 48);

// DejaVu Sans advances in ems, by kind of character; a character of another script counts as a
// wide lowercase letter.
float Advance(char32_t c) {
    if (c == U' ') return 0.32f;
    if (c < 0x80) {
        const char ch = static_cast<char>(c);
        if (std::string_view("ijlt.,;:'!|()[]frI-\"").find(ch) != std::string_view::npos) return 0.40f;
        if (std::string_view("mwMW%@").find(ch) != std::string_view::npos) return 1.0f;
        if (ch >= 'A' && ch <= 'Z') return 0.74f;
        return 0.64f;
    }
    return 0.68f;
}

// The code points of UTF-8 text (a broken sequence counts a character a byte).
std::u32string CodePoints(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length: 0xD0 >> 5 is 6, so two bytes. A stray
        // continuation byte fits no pattern and counts as one.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
        // Strips the length bits: 0xD0 & 0x1F leaves 0x10, and a following 0x9F then makes 0x41F.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        size_t used = 1;
        for (; used < length && i + used < text.size(); ++used) {
            const auto next = static_cast<unsigned char>(text[i + used]);
            if ((next >> 6) != 2) break;
            c = (c << 6) | (next & 0x3F);
        }
        // A sequence cut short becomes a single '?'. Only the bytes read so far are skipped, so
        // the byte that broke it is decoded again as a new start.
        out.push_back(used == length ? c : U'?');
        i += used;
    }
    return out;
}

const char* ResourceOf(UserDocumentationType type) {
    return type == UserDocumentationType::RulesOfUse ? UserDocumentationWindow::RulesOfUsePath
                                                     : UserDocumentationWindow::PrivacyPolicyPath;
}

int TitleOf(UserDocumentationType type) {
    return type == UserDocumentationType::RulesOfUse ? UserDocumentationWindow::kTextRulesOfUse
                                                     : UserDocumentationWindow::kTextPrivacyPolicy;
}

Button& Tab(GameObject& panel, const std::string& name, int textId, float x, Image*& image) {
    auto& tab = UIBuilder::TextButton(panel, name, "", textId, {x, 600}, {420, 110}, UIBuilder::NeutralColor);
    image = tab.gameObject().GetComponent<Image>();
    // two lines where a language's name of the document is long
    if (Transform* label = tab.transform().Find("Label"))
        if (auto* text = label->GetGameObject().GetComponent<Text>()) text->SetFontSize(30);
    return tab;
}
}  // namespace

const TemplateRegistration UserDocumentationWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<UserDocumentationWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        // a long title takes two lines
        auto& title = UIBuilder::Label(panel, "TextTitle", "", 56, {0, 735}, {720, 130}, UIBuilder::TitleColor);
        title.SetBold(true);
        window._textTitle = &title;

        // Tab fills these through its reference parameter; ShowDocument later recolours the images
        // to mark the open document.
        Image* privacy = nullptr;
        Image* rules = nullptr;
        auto& privacyTab = Tab(panel, "ButtonPrivacyPolicy", kTextPrivacyPolicy, -220, privacy);
        auto& rulesTab = Tab(panel, "ButtonRulesOfUse", kTextRulesOfUse, 220, rules);
        window._tabPrivacyPolicy = privacy;
        window._tabRulesOfUse = rules;
        // A weak reference that the handlers test first, so a click that arrives after the window
        // is gone does nothing.
        Ref<UserDocumentationWindow> self(window);
        window.AddSubscription(privacyTab.OnClick.Subscribe([self] {
            if (self) self->Run(UserDocumentationType::PrivacyPolicy);
        }));
        window.AddSubscription(rulesTab.OnClick.Subscribe([self] {
            if (self) self->Run(UserDocumentationType::RulesOfUse);
        }));

        auto view = UIBuilder::VerticalScroll(panel, "ScrollDescription", "Content", {0, kViewY}, kViewSize, kViewColor);
        window._content = &view.contentRect;
        window._scroll = &view.scroll;
        auto& body = view.content.AddChild("TextDescription");
        body.AddComponent<RectTransform>().Stretch(kTextInsetX, kTextInsetY, kTextInsetX, kTextInsetY);
        auto& text = body.AddComponent<Text>("", kBodyFontSize, UIBuilder::BodyColor);
        text.SetAlignment(TextAnchor::UpperLeft);
        window._textDescription = &text;

        // closing hides: the welcome window opens the same one again
        auto& ok = UIBuilder::TextButton(panel, "ButtonOk", "OK", 2, {0, -735}, {360, 110});
        auto& cross = UIBuilder::CloseButton(panel, kPanelSize);
        Ref<WindowBase> hide(windowBase);
        for (Button* button : {&ok, &cross})
            window.AddSubscription(button->OnClick.Subscribe([hide] {
                if (hide) hide->Hide();
            }));
    }};

void UserDocumentationWindow::InjectFrom(Container& container) {
    Construct(container.TryResolve<ITranslateService>());
}

void UserDocumentationWindow::Construct(std::shared_ptr<ITranslateService> translateService) {
    _translateService = std::move(translateService);
}

void UserDocumentationWindow::OnEnable() {
    // A document chosen earlier through Run stays when the window is enabled again.
    if (!_hasDocument) ShowDocument(UserDocumentationType::PrivacyPolicy);
}

void UserDocumentationWindow::Run(UserDocumentationType type) {
    // If this enables the window for the first time, OnEnable fills in the privacy policy, and
    // ShowDocument below replaces it with the requested document.
    if (WindowBase* windowBase = _windowBase.Get()) windowBase->Show();
    // Any other value leaves the window shown with the document it already had.
    if (type != UserDocumentationType::PrivacyPolicy && type != UserDocumentationType::RulesOfUse) return;
    ShowDocument(type);
}

void UserDocumentationWindow::ShowDocument(UserDocumentationType type) {
    _hasDocument = true;
    if (Text* title = _textTitle.Get())
        title->SetText(_translateService ? _translateService->GetTranslate(TitleOf(type)) : std::string());
    const std::string document = LoadDocument(ResourceOf(type));
    if (Text* body = _textDescription.Get()) body->SetText(document);
    if (RectTransform* content = _content.Get()) {
        const float textHeight = WrappedTextHeight(document, kBodyFontSize, kViewSize.x - 2 * kTextInsetX);
        // Never lower than the view, so a short or empty text still fills it; a text 2000 high
        // gives 2048 with both insets.
        content->SetSize({kViewSize.x, std::max(kViewSize.y, textHeight + 2 * kTextInsetY)});
    }
    // Comes after the resize, because a normalized position is a fraction of the scrollable
    // height.
    if (ScrollRect* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(1);
    const bool privacy = type == UserDocumentationType::PrivacyPolicy;
    if (Image* tab = _tabPrivacyPolicy.Get()) tab->SetColor(privacy ? UIBuilder::ConfirmColor : UIBuilder::NeutralColor);
    if (Image* tab = _tabRulesOfUse.Get()) tab->SetColor(privacy ? UIBuilder::NeutralColor : UIBuilder::ConfirmColor);
}

std::string UserDocumentationWindow::LoadDocument(const std::string& name) {
    const std::string path = "texts/" + name + ".txt";
    try {
        return Resources::LoadText(path);
    } catch (const std::exception& error) {
        // A failed load is logged and yields an empty text, so the window still opens with its
        // title and tabs.
        Log::Error(Str("The document \"", name, "\" cannot be shown: ", error.what()));
        return {};
    }
}

// Simulates word wrapping. Characters add to word, and a space, a newline or the end of the text
// commits it through placeWord. Spaces wait in pendingSpace until the next word is placed, so
// those at a wrap take no width. An empty text counts as one line.
float UserDocumentationWindow::WrappedTextHeight(const std::string& text, float fontSize, float width) {
    constexpr float kLineSkip = 1.17f;  // the font's line height, in ems
    constexpr float kSlack = 1.0f;  // the advances above are already a little generous
    int lines = 1;
    float lineWidth = 0;  // of the current line, spaces included
    float pendingSpace = 0;
    float word = 0;
    auto placeWord = [&] {
        if (word <= 0) return;
        // With a width of 100, a line at 60, a space of 10 and a word of 40 make 110, so the word
        // opens a new line at 40. The lineWidth > 0 test lets a word wider than the view stay on
        // the empty line it starts, without counting an extra one.
        if (lineWidth > 0 && lineWidth + pendingSpace + word > width) {
            ++lines;
            lineWidth = word;
        } else {
            lineWidth += pendingSpace + word;
        }
        pendingSpace = 0;
        word = 0;
    };
    for (const auto& run : RichText::Parse(text)) {
        // A run without a size of its own uses fontSize. Bold text is taken as 8 percent wider: 20
        // becomes 21.6.
        const float size = (run.size > 0 ? run.size : fontSize) * kSlack * (run.bold ? 1.08f : 1.0f);
        // The word is not committed when a run ends, because it may continue in the next one, as
        // when only half of it is bold.
        for (char32_t c : CodePoints(run.text)) {
            if (c == U'\n') {
                placeWord();
                ++lines;
                lineWidth = 0;
                pendingSpace = 0;
            } else if (c == U' ') {
                placeWord();
                pendingSpace += Advance(c) * size;
            } else if (c != U'\r') {
                // A carriage return is left out, so a CRLF pair counts as one line break.
                word += Advance(c) * size;
            }
        }
    }
    // The last word may have no separator after it, and could still wrap onto a further line.
    placeWord();
    // Three lines at size 30 give 3 * 1.17 * 30 = 105.3, rounded up to 106.
    return std::ceil(static_cast<float>(lines) * kLineSkip * fontSize);
}

}  // namespace nk
