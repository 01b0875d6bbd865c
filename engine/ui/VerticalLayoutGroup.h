#pragma once
#include "engine/ui/LineLayoutGroup.h"

namespace nk {

// Children in a column, top to bottom.
class VerticalLayoutGroup : public LineLayoutGroup {
public:
    explicit VerticalLayoutGroup(float spacing = 0) : LineLayoutGroup(1, spacing) {}
};

}  // namespace nk
