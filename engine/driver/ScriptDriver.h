#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace nk {

class Engine;
class GameObject;

// Plays the game from a script, one command a line ("#" at the start of a line, or after a space,
// starts a comment). Arguments are words; put one in double quotes when it holds spaces. The last
// argument of tap-text, type and expect is the rest of the line (quotes optional).
//
//   wait SECONDS          advance 0.02 s frames for that much time
//   frames N              advance N frames
//   tap PATH              press and release at the centre of that object (UI or world)
//   tap-text TEXT         tap the first active, interactable button whose label reads TEXT
//   tap-at X Y            tap at a point in reference pixels (1080 x 1920, origin lower left)
//   drag FROM TO          press on one object, move, release over the other
//   joystick DX DY SECONDS   hold the joystick that way for that long
//   type PATH TEXT        set an input field's text and end the edit
//   expect PATH TEXT      fail unless the label at PATH reads TEXT
//   print PATH            print the label's text
//   tree [PATH]           print the active object tree
//   scene                 print the active scene's name
//   save                  print the save document
//   screenshot FILE       render the current frame to a PNG
//   quit                  stop
//
// Paths are object names joined by "/" from a scene root ("RootUI/ShopWindow/ButtonClose").
// The whole script is checked before it runs. Exit status: 0 ran to its end, 1 an expect failed,
// 2 a bad line (or one that cannot be carried out), 3 the game logged an error from a component.
class ScriptDriver {
public:
    static constexpr int kOk = 0;
    static constexpr int kExpectFailed = 1;
    static constexpr int kBadLine = 2;
    static constexpr int kComponentError = 3;

    // Errors from components logged before this point are not the script's.
    ScriptDriver(Engine& engine, std::ostream& out, std::ostream& err);

    int Run(std::istream& script);
    int RunText(const std::string& script);
    // Checks every line as Run does before it starts, running nothing: kOk, or kBadLine with the
    // line's number and why on err.
    static int Check(const std::string& script, std::ostream& err);

    // The screen point at the centre of an object: its rectangle for UI, its position through
    // the main camera for world objects.
    static std::optional<Vector2> CenterOf(GameObject& object);
    // The text a label shows: a Text on the object, else an input field's text, else the first
    // Text below it. Nothing when there is none.
    static std::optional<std::string> LabelOf(GameObject& object, bool plain = true);
    // The object tree as the tree command prints it.
    static std::string Tree(GameObject* from);

    // A press and release (a frame each) at a screen point.
    static void TapAt(Engine& engine, Vector2 screenPoint);
    static void Drag(Engine& engine, Vector2 from, Vector2 to);

private:
    struct Command {
        int line = 0;
        std::string name;
        std::vector<std::string> args;
        std::vector<double> numbers;
    };
    static bool Parse(const std::string& text, int lineNumber, std::ostream& err, std::optional<Command>& out);
    static bool ParseAll(std::istream& script, std::ostream& err, std::vector<Command>& out);
    int Execute(const Command& command, bool& stop);
    GameObject* Resolve(const Command& command, const std::string& path, int& status);
    int Fail(const Command& command, const std::string& why);

    Engine& _engine;
    std::ostream& _out;
    std::ostream& _err;
    int _errorBaseline;
};

}  // namespace nk
