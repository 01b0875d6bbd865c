#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace nk {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture stretched over its rectangle, tinted by its colour. The window draws
// assets/images/SPRITE.png when it exists; else a rounded shape in the image's colour, or in a
// colour made from the name when the image is left white; an empty name draws a plain rectangle
// of the colour. Filled images show FillAmount of themselves: horizontal from the left
// (origin 0) or right (1), vertical from the bottom (0) or top (1), radial from the bottom (0),
// right (1), top (2) or left (3), clockwise unless told otherwise.
class Image : public Graphic {
public:
    explicit Image(std::string sprite = {}, Color color = Color::White())
        : Graphic(color, true), _sprite(std::move(sprite)) {}

    unsigned KindBits() const override { return kGraphic | kImage; }

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    // A stand-in picture: without an image file the window writes the sprite's name on it.
    bool Placeholder() const { return _placeholder; }
    void SetPlaceholder(bool placeholder) { _placeholder = placeholder; }
    // Shorthand for a filled image.
    void SetFilled(FillMethod method, float amount, int origin = 0) {
        _type = ImageType::Filled;
        _fillMethod = method;
        _fillOrigin = origin;
        SetFillAmount(amount);
    }

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _placeholder = false;
};

}  // namespace nk
