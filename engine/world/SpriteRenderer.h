#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nk {

// A sprite drawn in the world at its transform, centred, Size world units across (times the
// transform's scale). Higher sorting orders draw on top (then the nearer z). The window draws
// assets/images/NAME.png when it exists, else a rounded shape in the sprite's colour, or in a
// colour made from the name when the sprite is left white.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite, Vector2 size = {1, 1}, Color color = Color::White())
        : _sprite(std::move(sprite)), _size(size), _color(color) {}

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    // Size in world units with the transform's scale applied.
    Vector2 WorldSize() const;
    // True when the world point lies inside the sprite's (unrotated) rectangle.
    bool Contains(Vector2 worldPoint) const;
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    // A stand-in drawing: without an image file the window writes the sprite's name on it.
    bool Placeholder() const { return _placeholder; }
    void SetPlaceholder(bool placeholder) { _placeholder = placeholder; }
    // A short line the window writes over the sprite; empty for none.
    const std::string& Caption() const { return _caption; }
    void SetCaption(std::string caption) { _caption = std::move(caption); }
    // How an animation poses the picture, for drawing only: a lift in sprite heights and a scale.
    // Gameplay never reads it.
    float PoseLift() const { return _poseLift; }
    float PoseScale() const { return _poseScale; }
    void SetPose(float lift, float scale) {
        _poseLift = lift;
        _poseScale = scale;
    }

private:
    std::string _sprite;
    Vector2 _size{1, 1};
    Color _color = Color::White();
    int _sortingOrder = 0;
    bool _flipX = false, _flipY = false;
    bool _placeholder = true;
    std::string _caption;
    float _poseLift = 0, _poseScale = 1;
};

}  // namespace nk
