#pragma once
#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace nk {

// A handle to a sequence: tweens and callbacks on one timeline, played (and looped) as a whole.
// Build it in the frame it is made; a tween added to it is no longer run on its own.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(core) {}

    Sequence& Append(const Tween& tween);
    // Starts with the tween appended or inserted last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    // Callbacks run only while their owner lives.
    Sequence& AppendCallback(Owner owner, std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, Owner owner, std::function<void()> callback);

private:
    SequenceCore* Timeline() const;
};

}  // namespace nk
