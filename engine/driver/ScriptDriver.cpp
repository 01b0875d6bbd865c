/*
 * Turns script text into engine calls in two passes. ParseAll sends the lines through
 * StripComment, LineReader and the kCommands table to build a list of Commands whose numbers are
 * already converted and range-checked; Execute then carries them out in order against the engine
 * and the event system. Run starts the second pass only when the whole script has parsed, and
 * after a command succeeds it compares the component error count with the constructor's baseline.
 * Resolve, CenterOf and LabelOf turn paths and objects into screen points and text.
 */
#include "engine/driver/ScriptDriver.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/driver/DriverHooks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"

namespace nk {
namespace {

// Splits a line into words; a word in double quotes may hold spaces (\" and \\ escape).
class LineReader {
public:
    explicit LineReader(const std::string& text) : _text(text) {}

    bool AtEnd() {
        SkipSpaces();
        return _pos >= _text.size();
    }
    // False with a reason when a quote is not closed.
    bool Word(std::string& out, std::string& error) {
        SkipSpaces();
        out.clear();
        if (_pos >= _text.size()) return false;
        if (_text[_pos] == '"') return Quoted(out, error);
        while (_pos < _text.size() && !std::isspace(static_cast<unsigned char>(_text[_pos]))) out += _text[_pos++];
        return true;
    }
    // The rest of the line, trimmed; one quoted word loses its quotes.
    bool Rest(std::string& out, std::string& error) {
        SkipSpaces();
        std::string rest = _text.substr(_pos);
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
        _pos = _text.size();
        out = rest;
        // Quotes come off only when the quoted word is the entire rest: "Play now" becomes Play
        // now, while "Play" now stays as typed, quotes included. In the second case error is still
        // empty, which tells it apart from an open quote.
        if (rest.size() >= 2 && rest.front() == '"') {
            LineReader inner(rest);
            std::string word;
            if (inner.Quoted(word, error) && inner.AtEnd()) {
                out = word;
                return true;
            }
            if (!error.empty()) return false;
        }
        return true;
    }

private:
    void SkipSpaces() {
        while (_pos < _text.size() && std::isspace(static_cast<unsigned char>(_text[_pos]))) ++_pos;
    }
    // Expects _pos on the opening quote and leaves it just past the closing one. A backslash makes
    // the next character literal whatever it is, so \" adds a quote and \n adds a plain n.
    bool Quoted(std::string& out, std::string& error) {
        ++_pos;
        while (_pos < _text.size()) {
            char c = _text[_pos++];
            if (c == '"') return true;
            if (c == '\\' && _pos < _text.size()) c = _text[_pos++];
            out += c;
        }
        error = "a quote is not closed";
        return false;
    }

    std::string _text;
    size_t _pos = 0;
};

// Takes out a comment: "#" at the start, or after a space, outside quotes.
std::string StripComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Stepping over the escaped character keeps \" from ending the quoted stretch, in step
        // with Quoted. Outside quotes a backslash has no special meaning.
        if (c == '\\' && quoted) {
            ++i;
            continue;
        }
        if (c == '"') quoted = !quoted;
        // In wait 1 # pause the mark starts a comment, but Door#2 and "Door #2" keep theirs, so
        // object names may hold one.
        if (c == '#' && !quoted && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    }
    return line;
}

bool ParseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    // strtod gives infinity for 1e999 and also reads inf and nan; the isfinite test below refuses
    // them.
    out = std::strtod(word.c_str(), &end);
    // The whole word: strtod stops at a NUL inside it.
    return end == word.c_str() + word.size() && std::isfinite(out);
}

std::string KindName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence the free deleter. If it fails, the mangled
    // name is used instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A line can read Title [Menu] (RectTransform, Text) "Shop", indented two spaces per level. The
// quoted part needs a Text on the object itself. An inactive or dying object ends the recursion,
// so its whole subtree is left out.
void TreeLines(GameObject& go, int depth, std::ostringstream& out) {
    if (!go.ActiveInHierarchy() || go.IsDestroyPending()) return;
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << go.Name();
    if (go.Tag() != "Untagged") out << " [" << go.Tag() << "]";
    std::string kinds;
    for (auto& c : go.Components()) {
        if (!kinds.empty()) kinds += ", ";
        kinds += KindName(*c);
    }
    if (!kinds.empty()) out << " (" << kinds << ")";
    if (auto* text = go.GetComponent<Text>()) out << " \"" << text->PlainText() << "\"";
    out << "\n";
    for (Transform* child : go.transform().Children()) TreeLines(child->GetGameObject(), depth + 1, out);
}

void RebuildCanvases() {
    for (Canvas* canvas : Canvas::ActiveCanvases()) canvas->Rebuild();
}

struct Syntax {
    const char* name;
    int minArgs;  // words before a rest-of-line argument, or all words
    int maxArgs;
    bool restIsText;  // the last argument is the rest of the line
};

// Parse reads up to maxArgs words, then the rest of the line when restIsText is set, so expect (1,
// 1, true) ends up with two args and tap-text (0, 0, true) with one. A name added here also needs
// a branch in Execute, where an unmatched name does nothing and returns kOk.
const Syntax kCommands[] = {
    {"wait", 1, 1, false},     {"frames", 1, 1, false},     {"tap", 1, 1, false},      {"tap-text", 0, 0, true},
    {"tap-at", 2, 2, false},   {"drag", 2, 2, false},       {"joystick", 3, 3, false}, {"type", 1, 1, true},
    {"expect", 1, 1, true},    {"print", 1, 1, false},      {"tree", 0, 1, false},     {"scene", 0, 0, false},
    {"save", 0, 0, false},     {"screenshot", 1, 1, false}, {"quit", 0, 0, false},
};
}  // namespace

// The baseline is taken once and Run does not reset it, so while the count stays above it, a
// second Run on the same driver ends before its first command.
ScriptDriver::ScriptDriver(Engine& engine, std::ostream& out, std::ostream& err)
    : _engine(engine), _out(out), _err(err), _errorBaseline(Log::ComponentErrorCount()) {}

// True with out empty means a blank or comment-only line; false means the reason is already on
// err. out is filled only at the end, after the checks have passed.
bool ScriptDriver::Parse(const std::string& rawLine, int lineNumber, std::ostream& err,
                         std::optional<Command>& out) {
    out.reset();
    auto bad = [&](const std::string& why) {
        err << "line " << lineNumber << ": " << why << "\n";
        return false;
    };
    // Paths, texts and numbers are read as C strings further on: a NUL would cut them short.
    if (rawLine.find('\0') != std::string::npos) return bad("the line holds a NUL byte");
    LineReader reader(StripComment(rawLine));
    if (reader.AtEnd()) return true;
    Command cmd;
    cmd.line = lineNumber;
    std::string error;
    reader.Word(cmd.name, error);
    const Syntax* syntax = nullptr;
    for (const auto& s : kCommands)
        if (cmd.name == s.name) syntax = &s;
    if (!syntax) return bad("unknown command \"" + cmd.name + "\"");
    for (int i = 0; i < syntax->maxArgs && !reader.AtEnd(); ++i) {
        std::string word;
        if (!reader.Word(word, error)) return bad(error);
        cmd.args.push_back(word);
    }
    // joystick 1 0 has two words where three are needed and is refused here. tap-text has a
    // minimum of zero, so its missing text is caught by the empty-rest check below.
    if (static_cast<int>(cmd.args.size()) < syntax->minArgs)
        return bad(Str(cmd.name, " needs ", syntax->minArgs, syntax->minArgs == 1 ? " argument" : " arguments",
                       syntax->restIsText ? " and a text" : ""));
    if (syntax->restIsText) {
        std::string rest;
        if (!reader.Rest(rest, error)) return bad(error);
        if (rest.empty()) return bad(cmd.name + " needs a text");
        cmd.args.push_back(rest);
    } else if (!reader.AtEnd()) {
        return bad(Str(cmd.name, " takes at most ", syntax->maxArgs, syntax->maxArgs == 1 ? " argument" : " arguments"));
    }

    auto number = [&](size_t index, const char* what, double& value) {
        if (!ParseNumber(cmd.args[index], value)) return bad(Str(cmd.name, ": ", what, " is not a number: \"", cmd.args[index], "\""));
        return true;
    };
    // A day of game time is far more than any check needs, and a typo of more would hang the run.
    constexpr double kMaxSeconds = 86400;
    double v = 0;
    if (cmd.name == "wait") {
        if (!number(0, "SECONDS", v)) return false;
        if (v < 0 || v > kMaxSeconds) return bad("wait: SECONDS must be between 0 and 86400");
        cmd.numbers = {v};
    } else if (cmd.name == "frames") {
        if (!number(0, "N", v)) return false;
        // 50 frames of 0.02 s make one second, so the limit is the same day as for wait: 86400 *
        // 50 = 4320000. That also fits the int Execute casts to. The floor test refuses 2.5.
        if (v < 0 || v != std::floor(v) || v > kMaxSeconds * 50)
            return bad("frames: N must be a whole number from 0 to 4320000");
        cmd.numbers = {v};
    } else if (cmd.name == "tap-at") {
        double x = 0, y = 0;
        if (!number(0, "X", x) || !number(1, "Y", y)) return false;
        // Far off the screen is still a tap at nothing; beyond a float's range it is no point at all.
        constexpr double kMaxPixels = 1e6;
        if (std::abs(x) > kMaxPixels || std::abs(y) > kMaxPixels)
            return bad("tap-at: X and Y must be between -1000000 and 1000000");
        cmd.numbers = {x, y};
    } else if (cmd.name == "joystick") {
        double dx = 0, dy = 0, s = 0;
        if (!number(0, "DX", dx) || !number(1, "DY", dy) || !number(2, "SECONDS", s)) return false;
        if (s < 0 || s > kMaxSeconds) return bad("joystick: SECONDS must be between 0 and 86400");
        // The joystick clamps each axis to [-1, 1] anyway; doing it here keeps huge values out of a float.
        cmd.numbers = {std::clamp(dx, -1.0, 1.0), std::clamp(dy, -1.0, 1.0), s};
    }
    out = std::move(cmd);
    return true;
}

int ScriptDriver::RunText(const std::string& script) {
    std::istringstream in(script);
    return Run(in);
}

// Blank lines produce no Command but still count, so reported numbers match the text. On a bad
// line the commands gathered before it stay in the vector, and both callers then ignore them.
bool ScriptDriver::ParseAll(std::istream& script, std::ostream& err, std::vector<Command>& commands) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        std::optional<Command> cmd;
        if (!Parse(line, number, err, cmd)) return false;
        if (cmd) commands.push_back(std::move(*cmd));
    }
    return true;
}

int ScriptDriver::Check(const std::string& script, std::ostream& err) {
    std::istringstream in(script);
    std::vector<Command> commands;
    return ParseAll(in, err, commands) ? kOk : kBadLine;
}

int ScriptDriver::Run(std::istream& script) {
    std::vector<Command> commands;
    if (!ParseAll(script, _err, commands)) return kBadLine;
    if (Log::ComponentErrorCount() > _errorBaseline) {
        _err << "the game logged an error from a component before the script started\n";
        return kComponentError;
    }
    for (const auto& cmd : commands) {
        bool stop = false;
        int status = Execute(cmd, stop);
        // A command's own failure takes precedence over a component error logged during it.
        if (status != kOk) return status;
        if (Log::ComponentErrorCount() > _errorBaseline) {
            _err << "line " << cmd.line << ": the game logged an error from a component during \"" << cmd.name
                 << "\"\n";
            return kComponentError;
        }
        if (stop) break;
    }
    return kOk;
}

int ScriptDriver::Fail(const Command& cmd, const std::string& why) {
    _err << "line " << cmd.line << ": " << cmd.name << ": " << why << "\n";
    return kBadLine;
}

// status is written only on failure, together with a message, so a caller that gets null returns
// it as it stands. An inactive object is a failure too, though the path leads to it.
GameObject* ScriptDriver::Resolve(const Command& cmd, const std::string& path, int& status) {
    GameObject* go = _engine.FindByPath(path);
    if (!go) {
        status = Fail(cmd, "no object at \"" + path + "\"");
        return nullptr;
    }
    if (!go->ActiveInHierarchy()) {
        status = Fail(cmd, "\"" + path + "\" is not active");
        return nullptr;
    }
    return go;
}

std::optional<Vector2> ScriptDriver::CenterOf(GameObject& go) {
    // A RectTransform marks the object as UI. The canvases are rebuilt before the centre is read,
    // so that it reflects the current layout.
    if (auto* rt = go.GetComponent<RectTransform>()) {
        RebuildCanvases();
        return rt->WorldCenter();
    }
    if (Camera* camera = Camera::Main()) return camera->WorldToScreen(go.transform().Position());
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::LabelOf(GameObject& go, bool plain) {
    auto read = [plain](Text& t) { return plain ? t.PlainText() : t.GetText(); };
    if (auto* text = go.GetComponent<Text>()) return read(*text);
    if (auto* field = go.GetComponent<InputField>()) return field->GetText();
    // The caption is tried before the search below the object, which could meet another Text
    // first.
    if (auto* dropdown = go.GetComponent<Dropdown>(); dropdown && dropdown->CaptionText())
        return read(*dropdown->CaptionText());
    if (auto* text = go.GetComponentInChildren<Text>()) return read(*text);
    return std::nullopt;
}

// Null means all roots of the current engine, each starting at depth 0; with no engine the result
// is an empty string.
std::string ScriptDriver::Tree(GameObject* from) {
    std::ostringstream out;
    if (from) {
        TreeLines(*from, 0, out);
    } else if (Engine* engine = Engine::CurrentOrNull()) {
        for (GameObject* root : engine->RootObjects()) TreeLines(*root, 0, out);
    }
    return out.str();
}

// Takes three frames of game time. The events are only queued, and the frames run between them let
// the press and the release be handled separately.
void ScriptDriver::TapAt(Engine& engine, Vector2 p) {
    auto& events = EventSystem::Current();
    events.QueuePointerMove(p);
    events.QueuePointerDown(p);
    // Held two frames, as a finger is: world objects take a press the frame after it lands.
    engine.RunFrames(2);
    events.QueuePointerUp(p);
    engine.RunFrames(1);
}

void ScriptDriver::Drag(Engine& engine, Vector2 from, Vector2 to) {
    auto& events = EventSystem::Current();
    events.QueuePointerMove(from);
    events.QueuePointerDown(from);
    engine.RunFrames(1);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        // The cast comes before the division, as i / kSteps in whole numbers would be 0 until the
        // last step. From x 0 to 80 the pointer visits 10, 20 and so on to 80, a frame at each;
        // with the press and release frames a drag takes ten.
        events.QueuePointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / kSteps));
        engine.RunFrames(1);
    }
    events.QueuePointerUp(to);
    engine.RunFrames(1);
}

// Relies on Parse for the sizes of args and numbers, so it indexes them unchecked. Objects are
// looked up only now, as earlier commands may have created or removed them.
int ScriptDriver::Execute(const Command& cmd, bool& stop) {
    const auto& a = cmd.args;
    int status = kOk;
    // Only writes a note; the tap goes ahead and the status stays kOk. It runs before TapAt, whose
    // frames may change what lies at the point.
    auto landedNote = [&](GameObject& target, Vector2 p) {
        // Something in front takes the tap: say so, it is the usual surprise.
        auto hits = EventSystem::Current().RaycastAll(p);
        if (hits.empty()) return;
        GameObject* front = hits.front().gameObject;
        if (hits.front().isUI && !hits.front().interactable) {
            _err << "line " << cmd.line << ": note: the tap lands on \"" << front->Path()
                 << "\", under a window that is fading or turned off; it does nothing\n";
            return;
        }
        // A hit on a child, such as the label of a tapped button, or on a parent counts as hitting
        // the target, so no note is needed.
        if (front == &target || front->transform().IsChildOf(target.transform()) ||
            target.transform().IsChildOf(front->transform()))
            return;
        _err << "line " << cmd.line << ": note: the tap lands on \"" << front->Path() << "\" in front of \""
             << target.Path() << "\"\n";
    };

    if (cmd.name == "wait") {
        _engine.RunFor(cmd.numbers[0]);
    } else if (cmd.name == "frames") {
        _engine.RunFrames(static_cast<int>(cmd.numbers[0]));
    } else if (cmd.name == "tap") {
        GameObject* go = Resolve(cmd, a[0], status);
        if (!go) return status;
        auto p = CenterOf(*go);
        if (!p) return Fail(cmd, "\"" + a[0] + "\" is a world object and there is no camera");
        landedNote(*go, *p);
        TapAt(_engine, *p);
    } else if (cmd.name == "tap-text") {
        Button* found = nullptr;
        Button* idle = nullptr;  // one that reads so but cannot be pressed now
        // If two buttons read OK and the first is still fading, the second is tapped; idle only
        // serves the message when no match can be pressed.
        for (Button* button : GameObject::FindObjectsOfType<Button>()) {
            auto label = LabelOf(button->gameObject());
            if (!label || *label != a[0]) continue;
            if (button->IsInteractable()) {
                found = button;
                break;
            }
            if (!idle) idle = button;
        }
        if (!found && idle)
            return Fail(cmd, "the button reading \"" + a[0] + "\" at \"" + idle->gameObject().Path() +
                                 "\" is not interactable (turned off, or its window is still fading)");
        if (!found) return Fail(cmd, "no active, interactable button reads \"" + a[0] + "\"");
        auto p = CenterOf(found->gameObject());
        if (!p) return Fail(cmd, "the button has no place on the screen");
        landedNote(found->gameObject(), *p);
        TapAt(_engine, *p);
    } else if (cmd.name == "tap-at") {
        // Reference pixels times the canvas scale give screen pixels: at a scale of 0.5, tap-at
        // 540 960 presses at 270, 480.
        float scale = Canvas::ScaleFactor();
        TapAt(_engine, {static_cast<float>(cmd.numbers[0]) * scale, static_cast<float>(cmd.numbers[1]) * scale});
    } else if (cmd.name == "drag") {
        GameObject* from = Resolve(cmd, a[0], status);
        if (!from) return status;
        GameObject* to = Resolve(cmd, a[1], status);
        if (!to) return status;
        // Both points are fixed before the press, so an object that moves during the drag does not
        // bend the path.
        auto p = CenterOf(*from);
        auto q = CenterOf(*to);
        if (!p || !q) return Fail(cmd, "a world object and there is no camera");
        Drag(_engine, *p, *q);
    } else if (cmd.name == "joystick") {
        auto& events = EventSystem::Current();
        events.SetJoystickDirection({static_cast<float>(cmd.numbers[0]), static_cast<float>(cmd.numbers[1])});
        _engine.RunFor(cmd.numbers[2]);
        // Asks for the event system again instead of using events, since frames have run in
        // between. Without the reset the stick would stay held for later commands.
        EventSystem::Current().SetJoystickDirection({0, 0});
    } else if (cmd.name == "type") {
        GameObject* go = Resolve(cmd, a[0], status);
        if (!go) return status;
        auto* field = go->GetComponent<InputField>();
        if (!field) return Fail(cmd, "\"" + a[0] + "\" has no input field");
        if (!field->IsInteractable()) return Fail(cmd, "the input field at \"" + a[0] + "\" is not interactable");
        // Setting the text between activate and deactivate makes this a complete edit; the frame
        // after it lets the game react before the next command.
        field->ActivateInputField();
        field->SetText(a[1]);
        field->DeactivateInputField();
        _engine.RunFrames(1);
    } else if (cmd.name == "expect") {
        GameObject* go = Resolve(cmd, a[0], status);
        if (!go) return status;
        auto plain = LabelOf(*go, true);
        if (!plain) return Fail(cmd, "no label at \"" + a[0] + "\"");
        auto raw = LabelOf(*go, false);
        // Either reading may match, plain or raw, and the comparison is exact. It looks once and
        // does not wait, so text that appears later needs a wait or frames command first.
        if (*plain != a[1] && raw != a[1]) {
            _err << "line " << cmd.line << ": expect " << a[0] << ": expected \"" << a[1] << "\", found \"" << *plain
                 << "\"\n";
            return kExpectFailed;
        }
    } else if (cmd.name == "print") {
        GameObject* go = Resolve(cmd, a[0], status);
        if (!go) return status;
        auto label = LabelOf(*go);
        if (!label) return Fail(cmd, "no label at \"" + a[0] + "\"");
        _out << *label << "\n";
    } else if (cmd.name == "tree") {
        GameObject* from = nullptr;
        if (!a.empty()) {
            from = Resolve(cmd, a[0], status);
            if (!from) return status;
        }
        _out << Tree(from);
    } else if (cmd.name == "scene") {
        _out << _engine.ActiveSceneName() << "\n";
    } else if (cmd.name == "save") {
        const auto& hook = DriverHooks::GetSaveDocument();
        if (!hook) return Fail(cmd, "the game has no save service installed");
        std::string error;
        auto document = hook(error);
        if (!document) return Fail(cmd, error.empty() ? "there is no save yet" : error);
        _out << *document << "\n";
    } else if (cmd.name == "screenshot") {
        const auto& hook = DriverHooks::GetScreenshot();
        if (!hook) return Fail(cmd, "screenshots need the render front end, which is not in this program");
        std::string error;
        if (!hook(_engine, a[0], error)) return Fail(cmd, error.empty() ? "the screenshot failed" : error);
    } else if (cmd.name == "quit") {
        // Lines after quit have still been parsed, so a mistake there stops the script before it
        // starts.
        stop = true;
    }
    return kOk;
}

}  // namespace nk
