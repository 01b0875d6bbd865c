/*
 * Plays one message and then removes its own object. The template builds the text and its backing
 * fully transparent; Show sets the text and starts a sequence for the alpha, which ends by
 * destroying the panel, and a separate tween for the movement. An instance therefore serves a
 * single message.
 */
#include "game/match/ui/SimpleMessagePanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Vector2 kSize{760, 96};
}

// Below the bosses' row at the top of the screen, clear of the HUD; it takes no taps.
const TemplateRegistration SimpleMessagePanel::_template{
    TemplatePath, [](GameObject& root) {
        root.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -430}, kSize, {0.5f, 1});
        auto& panel = root.AddComponent<SimpleMessagePanel>();
        GameObject& message = root.AddChild("Message");
        message.AddComponent<RectTransform>().Stretch();
        auto& back = message.AddComponent<Image>("ui_panel", Color::Rgb(20, 16, 34, 200));
        back.SetRaycastTarget(false);
        back.SetAlpha(0);
        auto& text = UIBuilder::Label(message, "TextMessage", "", 46, {0, 0}, kSize, UIBuilder::TitleColor);
        text.SetBold(true);
        text.SetRaycastTarget(false);
        text.SetAlpha(0);
        panel._textMessage = &text;
        panel._back = &back;
    }};

void SimpleMessagePanel::Show(const std::string& message) {
    Text* text = _textMessage.Get();
    if (!text) return;
    text->SetText(message);
    Image* back = _back.Get();
    _seq = Tweens::CreateSequence();
    _seq.Append(Tweens::Fade(*text, 1, FadeInSeconds));
    // Join runs this alongside the text fade appended just before. The backing stops at 200/255,
    // about 0.78, the alpha of its template colour, so the night stays visible through it.
    if (back) _seq.Join(Tweens::Fade(*back, 200.0f / 255.0f, FadeInSeconds));
    _seq.AppendInterval(ShownSeconds);
    _seq.Append(Tweens::Fade(*text, 0, FadeOutSeconds));
    if (back) _seq.Join(Tweens::Fade(*back, 0, FadeOutSeconds));
    _seq.AppendCallback(*this, [this] { Destroy(&gameObject()); });
    _seq.SetLink(gameObject());
    // the drift runs on its own and is cut short when the panel goes
    Transform& drifting = back ? back->transform() : text->transform();
    // The backing sits on the Message object, the label's parent, so moving it carries both. The
    // sequence ends after 0.3 + 1.0 + 0.2 = 1.5 s, before the 2 s drift can reach its target.
    Tweens::LocalMoveY(drifting, DriftY, DriftSeconds);
}

std::string SimpleMessagePanel::Message() const {
    const Text* text = _textMessage.Get();
    return text ? text->GetText() : std::string();
}

}  // namespace nk
