#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

class Door;

// Stands in for the door recovery offer until it is built: it shows its path, keeps its calls for
// tests and closes with its button; closing it by its button leaves the door as it is. Played
// unattended (--answer) it is answered as the offer would be: declined, the door breaks; accepted,
// the door is recovered for rubies when the player has enough, else it breaks. The real one
// replaces this file.
class RecoveryDoorWindow final : public PlaceholderWindow {
public:
    static constexpr const char* TemplatePath = "RecoveryDoorWindow";

    void Run(Door& door);
    Door* GetDoor() const { return _door.Get(); }
    // The door breaks and the window closes.
    void CloseWithWreck();
    // The window closes; the door stays.
    void CloseWithoutWreck();

private:
    void Answer(bool accept);

    static const TemplateRegistration _template;
    Ref<Door> _door;
};

}  // namespace nk
