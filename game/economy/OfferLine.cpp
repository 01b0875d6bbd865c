#include "game/ui/PlaceholderWindow.h"

namespace nk {
namespace {

// Stands in for a timed offer line of the menu until it is built; the real one replaces this file.
[[maybe_unused]] const bool registered =
    (PlaceholderWindow::Register("OfferLine", PlaceholderWindow::Shape::Element), true);

}  // namespace
}  // namespace nk
