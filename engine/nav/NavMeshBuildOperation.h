#pragma once
#include "engine/core/Event.h"

namespace nk {

// A requested rebuild of a navigation surface. Completed is raised once, when the new mesh is in
// use (or the build failed and the old one stays).
class NavMeshBuildOperation {
public:
    bool IsDone() const { return _done; }
    bool Succeeded() const { return _succeeded; }
    Event<> Completed;

    void Finish(bool succeeded) {
        if (_done) return;
        _done = true;
        _succeeded = succeeded;
        Completed.Raise();
    }

private:
    bool _done = false;
    bool _succeeded = false;
};

}  // namespace nk
