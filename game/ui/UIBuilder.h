#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace nk {

class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class WindowBase;

// Layout helpers for the window templates, so every window shares the game's look: a dimmed
// backdrop, a rounded panel, a yellow title, light body text and round-cornered buttons.
// Positions and sizes are canvas units (1080 x 1920 reference), relative to the parent's centre.
class UIBuilder {
public:
    static constexpr Color Backdrop = Color::Rgb(6, 4, 14, 170);
    static constexpr Color PanelColor = Color::Rgb(43, 36, 66);
    static constexpr Color PanelEdge = Color::Rgb(93, 74, 140);
    static constexpr Color TitleColor = Color::Rgb(255, 209, 102);
    static constexpr Color BodyColor = Color::Rgb(237, 242, 244);
    static constexpr Color ConfirmColor = Color::Rgb(6, 180, 130);
    static constexpr Color CloseColor = Color::Rgb(222, 61, 96);
    static constexpr Color NeutralColor = Color::Rgb(78, 86, 130);

    // A window's root: stretched over its parent, with a canvas group and a WindowBase.
    static WindowBase& WindowRoot(GameObject& root);
    // A full-screen backdrop that dims the game and catches taps behind the window.
    static Image& AddBackdrop(GameObject& parent);
    // A panel of the given size with a lighter edge, centred at the position.
    static GameObject& Panel(GameObject& parent, const std::string& name, Vector2 position, Vector2 size);
    static RectTransform& Place(GameObject& object, Vector2 position, Vector2 size);
    static Text& Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                       Vector2 position, Vector2 size, Color color = BodyColor,
                       TextAnchor alignment = TextAnchor::MiddleCenter);
    // A title label showing text `textId` in the current language.
    static Text& TranslatedLabel(GameObject& parent, const std::string& name, int textId, float fontSize,
                                 Vector2 position, Vector2 size, Color color = TitleColor);
    // A button with a label; a textId of 0 leaves the caption as given.
    static Button& TextButton(GameObject& parent, const std::string& name, const std::string& caption,
                              int textId, Vector2 position, Vector2 size, Color color = ConfirmColor);
    // The round close button in a panel's upper right corner.
    static Button& CloseButton(GameObject& panel, Vector2 panelSize);
    static Image& Icon(GameObject& parent, const std::string& name, const std::string& sprite,
                       Vector2 position, Vector2 size);
    // A panel-coloured view that scrolls up and down, and its content (pinned to the view's top,
    // as wide and as high as the view to start with).
    struct Scroll {
        ScrollRect& scroll;
        GameObject& content;
        RectTransform& contentRect;
    };
    static Scroll VerticalScroll(GameObject& parent, const std::string& name, const std::string& contentName,
                                 Vector2 position, Vector2 size, Color color);
};

}  // namespace nk
