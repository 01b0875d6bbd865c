#pragma once

namespace nk {

class GameObject;

class GameObjectExtensions {
public:
    // Shows the object for duration seconds of game time; a second call restarts the countdown.
    static void SetActiveAwhile(GameObject& object, float duration);
    // Objects with a hide timer pending.
    static int PendingCount();
};

}  // namespace nk
