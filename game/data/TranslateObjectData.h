#pragma once
#include <vector>

namespace nk {

// Text ids of a name and a description, and the description's arguments in placeholder order.
class TranslateObjectData {
public:
    int IdName = 1;
    int IdDescription = 1;
    std::vector<int> IdsValues;
    bool operator==(const TranslateObjectData&) const = default;
};

}  // namespace nk
