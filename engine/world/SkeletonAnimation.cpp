/*
 * Keeps a clock for each track and turns the name and progress of track 0 into a lift and a scale
 * on a sprite found through the object. SetAnimation, ClearTrack and Update all finish with Show,
 * so the pose follows a change at once. A track with an empty name counts as playing nothing.
 * Lengths are looked up by name at each query, so SetDuration also affects an animation already
 * running.
 */
#include "engine/world/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/world/SpriteRenderer.h"

namespace nk {
namespace {
const std::string kNone;
constexpr float kDefaultDuration = 1.0f;
constexpr float kTwoPi = 6.2831853f;

// Matches parts of a name and is case-sensitive: "run_fast" matches "run", "Run" does not.
bool Names(const std::string& name, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (name.find(word) != std::string::npos) return true;
    return false;
}
}  // namespace

void SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (track < 0) return;
    // Setting track 2 first also creates tracks 0 and 1, which stay unnamed and so count as empty.
    if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(static_cast<size_t>(track) + 1);
    _tracks[static_cast<size_t>(track)] = Track{name, loop, 0};
    Show();
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
    // The slot is reset, not erased, so higher tracks keep their numbers.
    _tracks[static_cast<size_t>(track)] = Track{};
    Show();
}

const SkeletonAnimation::Track* SkeletonAnimation::GetTrack(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    const Track& t = _tracks[static_cast<size_t>(track)];
    return t.name.empty() ? nullptr : &t;
}

const std::string& SkeletonAnimation::CurrentName(int track) const {
    const Track* t = GetTrack(track);
    return t ? t->name : kNone;
}

bool SkeletonAnimation::IsLooping(int track) const {
    const Track* t = GetTrack(track);
    return t && t->loop;
}

float SkeletonAnimation::Progress(int track) const {
    const Track* t = GetTrack(track);
    if (!t) return 0;
    float duration = Duration(t->name);
    // A length of zero or less counts as finished, which also avoids dividing by zero.
    if (duration <= 0) return 1;
    if (!t->loop) return std::min(t->time / duration, 1.0f);
    // With a length of 2 and a clock at 5, the remainder is 1 and the progress 0.5.
    return std::fmod(t->time, duration) / duration;
}

bool SkeletonAnimation::IsComplete(int track) const {
    const Track* t = GetTrack(track);
    return t && !t->loop && t->time >= Duration(t->name);
}

void SkeletonAnimation::SetDuration(const std::string& name, float seconds) {
    for (auto& [n, d] : _durations) {
        if (n == name) {
            d = seconds;
            return;
        }
    }
    _durations.emplace_back(name, seconds);
}

float SkeletonAnimation::Duration(const std::string& name) const {
    for (const auto& [n, d] : _durations)
        if (n == name) return d;
    return kDefaultDuration;
}

void SkeletonAnimation::Update() {
    float dt = Time::DeltaTime();
    for (auto& t : _tracks) {
        if (t.name.empty()) continue;
        float duration = Duration(t.name);
        t.time += dt;
        // Keep a loop's clock small so float precision holds over a long night.
        if (t.loop && duration > 0 && t.time >= duration * 1024) t.time = std::fmod(t.time, duration);
    }
    Show();
}

SpriteRenderer* SkeletonAnimation::Sprite() {
    // The search is repeated only while the Ref is empty, and Show does nothing until a sprite is
    // found.
    if (!_sprite) _sprite = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    return _sprite.Get();
}

void SkeletonAnimation::Show() {
    SpriteRenderer* sprite = Sprite();
    if (!sprite) return;
    const std::string& name = CurrentName(0);
    const float phase = Progress(0);
    float lift = 0, scale = 1;
    // The first matching group wins, so "attack_move" hops and does not swell.
    if (Names(name, {"run", "walk", "move"})) {
        // The absolute value makes two hops per cycle, peaking at 0.08 when phase is 0.25 and
        // 0.75.
        lift = 0.08f * std::fabs(std::sin(kTwoPi * phase));
    } else if (Names(name, {"attack", "kick", "hit", "shoot"})) {
        // Half a sine wave: the scale rises to 1.18 at mid-play and is back at about 1 at the end.
        scale = 1 + 0.18f * std::sin(0.5f * kTwoPi * phase);
    } else if (Names(name, {"death", "die", "dead"})) {
        // Shrinks to 0.6, where a once-animation stays because its progress holds at 1.
        scale = 1 - 0.4f * phase;
    } else if (!name.empty()) {
        scale = 1 + 0.03f * std::sin(kTwoPi * phase);
    }
    // With no animation on track 0 this writes lift 0 and scale 1, clearing the previous pose.
    sprite->SetPose(lift, scale);
}

}  // namespace nk
