#pragma once
#include "engine/core/Math.h"

namespace nk {

// The size of the screen in pixels. Headless runs use the canvas reference size (1080 x 1920);
// the window sets its drawable size every frame.
class Screen {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    static int Width();
    static int Height();
    static Vector2 Size();
    static void SetSize(int width, int height);
    // Back to the reference size (tests that resize restore it this way).
    static void Reset();
};

}  // namespace nk
