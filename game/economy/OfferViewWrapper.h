#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace nk {

class Button;
class OfferContent;
class Text;
class Transform;
class WindowBase;

enum class OfferViewWrapperType { Window = 0, Line = 1 };

// The frame around an offer's content: the offer window, or a line of the menu's offer list that
// buys when tapped anywhere. It goes when the offer is bought or has run out.
class OfferViewWrapper final : public Component {
public:
    void Run(OfferContent& offerContent);
    void WindowClose();
    Transform& GetOfferContentParent() const;

    OfferViewWrapperType Type() const { return _type; }
    Text* TitleText() const { return _titleText.Get(); }
    OfferContent* Content() const { return _offerContent.Get(); }
    Button* LineButton() const { return _buttonLine.Get(); }

private:
    friend struct OfferFrameTemplates;
    Ref<WindowBase> _windowBase;
    Ref<Button> _buttonLine;
    Ref<GameObject> _offerContentParent;
    OfferViewWrapperType _type = OfferViewWrapperType::Window;
    Ref<Text> _titleText;
    Ref<OfferContent> _offerContent;
    bool _running = false;
};

// Builds the two frame templates.
struct OfferFrameTemplates {
    static void Window(GameObject& root);
    static void Line(GameObject& root);
};

}  // namespace nk
