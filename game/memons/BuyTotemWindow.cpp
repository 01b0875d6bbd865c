#include "game/ui/PlaceholderWindow.h"

namespace nk {
namespace {

// Stands in for the totem shop until it is built; the real one replaces this file.
[[maybe_unused]] const bool registered =
    (PlaceholderWindow::Register("BuyTotemWindow", PlaceholderWindow::Shape::Window), true);

}  // namespace
}  // namespace nk
