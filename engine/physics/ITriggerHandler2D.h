#pragma once

namespace nk {

class Collider2D;

// A component on a collider's object that wants that collider's contacts. Both callbacks get the
// other collider. Physics2D documents when and in which order they come.
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
    virtual void OnTriggerExit2D(Collider2D& other) = 0;
};

}  // namespace nk
