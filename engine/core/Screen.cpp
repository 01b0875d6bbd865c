/*
 * Holds one process-wide screen size in pixels, which starts at the reference size.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace nk {
namespace {
int g_width = Screen::kReferenceWidth;
int g_height = Screen::kReferenceHeight;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
Vector2 Screen::Size() { return {static_cast<float>(g_width), static_cast<float>(g_height)}; }

void Screen::SetSize(int width, int height) {
    // Clamped to at least 1, so dividing by a width or height never divides by zero.
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

void Screen::Reset() { SetSize(kReferenceWidth, kReferenceHeight); }

}  // namespace nk
