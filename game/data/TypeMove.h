#pragma once

namespace nk {
// A step of a computer-driven survivalist's build order.
enum class TypeMove { Upgrade = 0, Create = 1 };
}  // namespace nk
