#include "game/ui/PlaceholderWindow.h"

namespace nk {
namespace {

// Stands in for the leaderboard window until it is built; the real one replaces this file.
[[maybe_unused]] const bool registered =
    (PlaceholderWindow::Register("LiederboardWindow", PlaceholderWindow::Shape::Window), true);

}  // namespace
}  // namespace nk
