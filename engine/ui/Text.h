#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace nk {

enum class TextOverflow {
    Wrap,      // wrap at the width; lines past the bottom still show
    Overflow,  // one line per line break, however wide
    Truncate,  // wrap, and drop the lines that do not fit
    Ellipsis,  // wrap, and end the last line that fits with "..."
};

// A label drawn with DejaVu Sans. Sizes are in canvas units (of the 1080 x 1920 reference).
// Rich text tags are read unless switched off; PlainText is what the player reads. Labels do not
// catch pointer hits unless RaycastTarget is set (a button's label leaves the hit to the button).
class Text : public Graphic {
public:
    explicit Text(std::string text = {}, float fontSize = 40, Color color = Color::White())
        : Graphic(color, false), _text(std::move(text)), _fontSize(fontSize) {}

    unsigned KindBits() const override { return kGraphic | kText; }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    std::string PlainText() const;
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size > 1 ? size : 1; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    TextOverflow Overflow() const { return _overflow; }
    void SetOverflow(TextOverflow overflow) { _overflow = overflow; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    bool RichTextEnabled() const { return _richText; }
    void SetRichTextEnabled(bool rich) { _richText = rich; }

private:
    std::string _text;
    float _fontSize;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    TextOverflow _overflow = TextOverflow::Wrap;
    bool _bold = false;
    bool _richText = true;
};

}  // namespace nk
