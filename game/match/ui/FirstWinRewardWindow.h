#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class IUIFactoryService;
class Text;
class WindowBase;

// The rubies of the player's first won night; closing it asks for a rating. Played unattended
// (--answer) it is closed at once.
class FirstWinRewardWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "FirstWinRewardWindow";
    static constexpr int TitleTextId = 227;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Run(int countRubies);
    void Close();

    int CountRubies() const { return _countRubies; }
    Text* CountRubiesText() const { return _countRubiesText.Get(); }
    WindowBase* GetWindowBase() const { return _windowBase.Get(); }

private:
    Ref<Text> _countRubiesText;
    Ref<WindowBase> _windowBase;
    int _countRubies = 0;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    static const TemplateRegistration _template;
};

// The ruby in the first-win window, floating up and down.
class IconRubiesInFirstWin final : public Component {
public:
    void Start() override;
};

}  // namespace nk
