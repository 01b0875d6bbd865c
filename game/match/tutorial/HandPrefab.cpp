#include "game/ui/PlaceholderWindow.h"

namespace nk {
namespace {

// Stands in for the tutorial's pointing hand until it is built; the real one replaces this file.
[[maybe_unused]] const bool registered =
    (PlaceholderWindow::Register("HandPrefab", PlaceholderWindow::Shape::Element), true);

}  // namespace
}  // namespace nk
