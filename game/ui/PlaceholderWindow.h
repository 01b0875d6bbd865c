#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace nk {

class GameObject;
class WindowBase;

// A stand-in for a window or HUD piece whose own code comes later: it shows its template path as
// its title, keeps every call it gets (for tests) and closes with its button.
class PlaceholderWindow : public Component {
public:
    // Full-screen windows get a backdrop and a centred panel; elements a small box in place.
    enum class Shape { Window, Element };

    struct Call {
        std::string Method;
        std::vector<std::string> Args;               // the values, as text
        std::vector<const void*> Objects;            // the objects passed by reference, by identity
        std::vector<std::function<void()>> Actions;  // the callbacks passed
    };

    const std::string& TemplatePath() const { return _templatePath; }
    const std::vector<Call>& Calls() const { return _calls; }
    WindowBase* GetWindowBase() const { return _windowBase.Get(); }

    // Builds the stand-in layout around the component on root.
    static void Build(GameObject& root, PlaceholderWindow& placeholder, const std::string& templatePath,
                      Shape shape);
    // Registers a template made of nothing but a stand-in (for paths whose callers come later).
    static void Register(const std::string& templatePath, Shape shape);

protected:
    void Record(std::string method, std::vector<std::string> args = {},
                std::vector<const void*> objects = {});
    // Adds a callback to the last recorded call.
    void RecordAction(std::function<void()> action);
    static std::string Text(bool value) { return value ? "true" : "false"; }
    static std::string Text(int value) { return std::to_string(value); }
    static std::string Text(float value) { return std::to_string(value); }
    static std::string Text(const std::string& value) { return value; }

private:
    std::string _templatePath;
    std::vector<Call> _calls;
    Ref<WindowBase> _windowBase;
};

}  // namespace nk
