#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nk {

// A line of text in the world at its transform, centred; its height in world units. Drawn with
// the sprites, by sorting order.
class WorldText : public Component {
public:
    WorldText() = default;
    explicit WorldText(std::string text, float height = 0.4f, Color color = Color::White())
        : _text(std::move(text)), _height(height), _color(color) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

private:
    std::string _text;
    float _height = 0.4f;
    Color _color = Color::White();
    int _sortingOrder = 0;
};

}  // namespace nk
