#pragma once

namespace nk {
// The first six after None are playable.
enum class TypeBoss { None = 0, Noki = 1, Mara = 2, Mason = 3, Ven = 4, Freddie = 5, DorisKersh = 6, Dan = 7, Chuck = 8, Pin = 9 };
}  // namespace nk
