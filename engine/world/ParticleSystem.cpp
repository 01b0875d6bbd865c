/*
 * Play and Stop switch the sprites, while Update counts the time and ends a run that does not
 * loop.
 */
#include "engine/world/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/world/SpriteRenderer.h"

namespace nk {

void ParticleSystem::Awake() {
    // Hides the sprites at the start, unless Play was already called.
    Show(_playing);
}

void ParticleSystem::Play() {
    _playing = true;
    _time = 0;
    Show(true);
}

void ParticleSystem::Stop() {
    _playing = false;
    Show(false);
}

void ParticleSystem::Update() {
    if (!_playing) return;
    _time += Time::DeltaTime();
    if (!_loop && _time >= _duration) Stop();
}

void ParticleSystem::Show(bool visible) {
    // Sprites are collected anew on each call, so later children are included.
    for (auto* sprite : gameObject().GetComponentsInChildren<SpriteRenderer>(true))
        sprite->SetEnabled(visible);
}

}  // namespace nk
