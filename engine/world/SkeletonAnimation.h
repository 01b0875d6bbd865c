#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace nk {

class SpriteRenderer;

// Stands in for a skeletal animation player: animations are played by name on numbered tracks,
// looping or once, and advance with game time. There are no bones: track 0's animation poses the
// object's sprite as it is drawn (a run hops, an attack swells, an idle breathes), so a change of
// animation can be seen.
class SkeletonAnimation : public Component {
public:
    // Plays the animation from its start on the track, replacing what played there.
    void SetAnimation(int track, const std::string& name, bool loop);
    void ClearTrack(int track);

    // The track's animation, or "" when it plays none.
    const std::string& CurrentName(int track = 0) const;
    bool IsLooping(int track = 0) const;
    // How far through the current play, 0 to 1: a loop wraps, a once-animation stays at 1.
    float Progress(int track = 0) const;
    // A once-animation that has reached its end.
    bool IsComplete(int track = 0) const;

    // An animation's length as the skeleton data would give it: 1 s unless set.
    void SetDuration(const std::string& name, float seconds);
    float Duration(const std::string& name) const;

    void Update() override;

private:
    struct Track {
        std::string name;
        bool loop = false;
        float time = 0;
    };
    const Track* GetTrack(int track) const;
    void Show();
    SpriteRenderer* Sprite();

    std::vector<Track> _tracks;
    std::vector<std::pair<std::string, float>> _durations;
    Ref<SpriteRenderer> _sprite;
};

}  // namespace nk
