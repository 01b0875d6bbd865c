#include "engine/world/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/world/SpriteRenderer.h"

namespace nk {
namespace {
const std::string kNone;
constexpr float kDefaultDuration = 1.0f;
constexpr float kTintWeight = 0.35f;

// A bright colour made from the name, the same on every run.
Color NameColor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    float hue = static_cast<float>(h % 360) / 60.0f;
    float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
    const Color sectors[6] = {{1, x, 0, 1}, {x, 1, 0, 1}, {0, 1, x, 1},
                              {0, x, 1, 1}, {x, 0, 1, 1}, {1, 0, x, 1}};
    return sectors[static_cast<int>(hue) % 6];
}
}  // namespace

void SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (track < 0) return;
    if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(static_cast<size_t>(track) + 1);
    _tracks[static_cast<size_t>(track)] = Track{name, loop, 0};
    Show();
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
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
    if (duration <= 0) return 1;
    if (!t->loop) return std::min(t->time / duration, 1.0f);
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
}

void SkeletonAnimation::Show() {
    auto* sprite = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    if (!sprite) return;
    if (!_hasBaseColor) {
        _baseColor = sprite->GetColor();
        _hasBaseColor = true;
    }
    const std::string& name = CurrentName(0);
    sprite->SetCaption(name);
    if (name.empty()) {
        sprite->SetColor(_baseColor);
        return;
    }
    Color tint = NameColor(name);
    sprite->SetColor({Lerp(_baseColor.r, tint.r, kTintWeight), Lerp(_baseColor.g, tint.g, kTintWeight),
                      Lerp(_baseColor.b, tint.b, kTintWeight), _baseColor.a});
}

}  // namespace nk
