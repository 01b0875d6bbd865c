#pragma once

namespace nk {

class Bed;

// One behaviour of a boss. Boss::EnterState runs the current state's Exit, then the new one's
// Enter; every subscription a state makes on entry ends with its Exit.
class IStateBoss {
public:
    virtual ~IStateBoss() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

// A state that can be entered with a bed to go for.
class IPayloadStateBoss {
public:
    virtual ~IPayloadStateBoss() = default;
    virtual void Enter(Bed& payload) = 0;
};

}  // namespace nk
