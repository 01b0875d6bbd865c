#pragma once

namespace nk {

class Container;

// A component that takes its services from the container before its Awake.
class Injectable {
public:
    virtual ~Injectable() = default;
    virtual void InjectFrom(Container& container) = 0;
};

}  // namespace nk
