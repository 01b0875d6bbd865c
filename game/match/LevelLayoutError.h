#pragma once
#include <stdexcept>
#include <string>

namespace nk {

// A house layout that cannot be used; the message names the file, what is wrong and where.
class LevelLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace nk
