#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Image;
class ITranslateService;
class RectTransform;
class ScrollRect;
class Text;
class WindowBase;

enum class UserDocumentationType { PrivacyPolicy = 0, RulesOfUse = 1 };

// The privacy policy or the terms of use, read in a scrolling body under the document's title.
// Its two tabs switch between them; closing it hides it, so that it can be opened again.
class UserDocumentationWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "UserDocumentationWindow";
    // Text resources, assets/texts/<name>.txt.
    static constexpr const char* PrivacyPolicyPath = "PrivacyPolicy";
    static constexpr const char* RulesOfUsePath = "RulesOfUse";
    static constexpr int kTextPrivacyPolicy = 4;
    static constexpr int kTextRulesOfUse = 5;
    static constexpr float kBodyFontSize = 36;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITranslateService> translateService);
    // Opened without a document asked for (the welcome window's "Read more"), it shows the
    // privacy policy.
    void OnEnable() override;

    // Shows the window, then the document's title and whole text; any other value only shows it.
    void Run(UserDocumentationType type);

    // The whole text of a document resource; empty, with an error logged, when it is missing.
    static std::string LoadDocument(const std::string& name);
    // The height a body label needs for the text wrapped at that width, from the font's advances
    // and a little generous, so that the last line is never cut off.
    static float WrappedTextHeight(const std::string& text, float fontSize, float width);

    WindowBase* GetWindowBase() const { return _windowBase.Get(); }
    Text* TextTitle() const { return _textTitle.Get(); }
    Text* TextDescription() const { return _textDescription.Get(); }
    RectTransform* Content() const { return _content.Get(); }
    ScrollRect* Scroll() const { return _scroll.Get(); }

private:
    static const TemplateRegistration _template;
    void ShowDocument(UserDocumentationType type);

    Ref<WindowBase> _windowBase;
    Ref<Text> _textTitle;
    Ref<Text> _textDescription;
    Ref<RectTransform> _content;
    Ref<ScrollRect> _scroll;
    Ref<Image> _tabPrivacyPolicy;
    Ref<Image> _tabRulesOfUse;
    std::shared_ptr<ITranslateService> _translateService;
    bool _hasDocument = false;
};

}  // namespace nk
