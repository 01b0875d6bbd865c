#include "game/ui/PlaceholderWindow.h"

namespace nk {
namespace {

// Stands in for the balance download panel until it is built; the real one replaces this file.
[[maybe_unused]] const bool registered =
    (PlaceholderWindow::Register("GamePlay/UI/LoadingBalancePanel", PlaceholderWindow::Shape::Window), true);

}  // namespace
}  // namespace nk
