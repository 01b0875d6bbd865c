/*
 * Passes each building call on to the shared timeline core, after turning seconds into integer
 * microseconds and clamping negative times to zero. On an empty handle the calls do nothing, and
 * the handle is returned either way so that calls chain. Whether the core accepted the edit is not
 * reported back here.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace nk {

// The cast is unchecked: it relies on the constructor taking only a SequenceCore.
SequenceCore* Sequence::Timeline() const { return static_cast<SequenceCore*>(_core.get()); }

Sequence& Sequence::Append(const Tween& tween) {
    if (_core) Timeline()->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (_core) Timeline()->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (_core) Timeline()->Insert(SecondsToMicros(std::max(atSeconds, 0.0f)), tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_core) Timeline()->AppendInterval(SecondsToMicros(std::max(seconds, 0.0f)));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (_core) Timeline()->PrependInterval(SecondsToMicros(std::max(seconds, 0.0f)));
    return *this;
}

// The owner is tested when the callback fires, not when it is added.
Sequence& Sequence::AppendCallback(Owner owner, std::function<void()> callback) {
    if (_core) Timeline()->AppendCallback(TweenCore::Owned(std::move(owner), std::move(callback)));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Owner owner, std::function<void()> callback) {
    if (_core)
        Timeline()->InsertCallback(SecondsToMicros(std::max(atSeconds, 0.0f)),
                                   TweenCore::Owned(std::move(owner), std::move(callback)));
    return *this;
}

}  // namespace nk
