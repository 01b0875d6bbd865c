#include "game/ui/PlaceholderWindow.h"

namespace nk {
namespace {

// Stands in for a totem being dragged until it is built; the real one replaces this file.
[[maybe_unused]] const bool registered =
    (PlaceholderWindow::Register("DragableTotem", PlaceholderWindow::Shape::Element), true);

}  // namespace
}  // namespace nk
