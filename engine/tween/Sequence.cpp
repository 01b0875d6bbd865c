#include "engine/tween/Sequence.h"

#include <cmath>

namespace nk {
namespace {
int64_t ToMicros(float seconds) { return seconds > 0 ? static_cast<int64_t>(std::llround(seconds * 1e6)) : 0; }
}  // namespace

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
    if (_core) Timeline()->Insert(ToMicros(atSeconds), tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_core) Timeline()->AppendInterval(ToMicros(seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (_core) Timeline()->PrependInterval(ToMicros(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (_core) Timeline()->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (_core) Timeline()->InsertCallback(ToMicros(atSeconds), std::move(callback));
    return *this;
}

}  // namespace nk
