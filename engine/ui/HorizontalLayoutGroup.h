#pragma once
#include "engine/ui/LineLayoutGroup.h"

namespace nk {

// Children in a row, left to right.
class HorizontalLayoutGroup : public LineLayoutGroup {
public:
    explicit HorizontalLayoutGroup(float spacing = 0) : LineLayoutGroup(0, spacing) {}
};

}  // namespace nk
