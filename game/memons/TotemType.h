#pragma once

namespace nk {
enum class TotemType { Defense = 0, Damage = 1, Health = 2 };
}  // namespace nk
