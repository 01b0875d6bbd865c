#pragma once

namespace nk {

// The menu's animated character pictures ("UI/Survivalists/<Name>Display",
// "UI/Bosses/<Name>Display"): the character's full picture on a soft glow, breathing gently.
// Registered with the other templates at start; nothing to call.
class CharacterDisplayUI {
public:
    static constexpr float Size = 420;
    static constexpr float BreathSeconds = 1.4f;
};

}  // namespace nk
