#pragma once

namespace nk {
// The memon packs; the value is the tier of the pack's memons.
enum class TypeExtraMemon { AnimePumpkin1 = 100, AnimePumpkin2 = 101, AnimePumpkin3 = 102 };
}  // namespace nk
