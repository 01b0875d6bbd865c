#include "game/ui/PlaceholderWindow.h"

namespace nk {
namespace {

// Stands in for a combatant being dragged until it is built; the real one replaces this file.
[[maybe_unused]] const bool registered =
    (PlaceholderWindow::Register("DragableFromAreaCombat", PlaceholderWindow::Shape::Element), true);

}  // namespace
}  // namespace nk
