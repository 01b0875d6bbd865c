#pragma once

namespace nk {

// Why a merge was refused.
enum class TypeNotReadyMerge { None = 0, MaxLevel = 1, NotEqualLevel = 2 };

}  // namespace nk
