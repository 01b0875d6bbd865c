#pragma once
#include "engine/core/Component.h"
#include "engine/rx/Observable.h"

namespace nk {

// Stands in for the survivalist character until the night's characters are built: only the
// value the UI factory watches. The character replaces this file.
class Survivalist : public Component {
public:
    ReactiveProperty<bool> IsOnBed{false};
};

}  // namespace nk
