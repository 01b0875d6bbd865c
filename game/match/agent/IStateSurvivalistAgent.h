#pragma once

namespace nk {

// One state of a computer-driven survivalist: entered, then exited when the machine moves on.
class IStateSurvivalistAgent {
public:
    virtual ~IStateSurvivalistAgent() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

}  // namespace nk
