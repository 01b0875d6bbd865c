/*
 * Holds the references through which a wheel prize is shown. The template registered under
 * TemplatePath attaches the component and sets them, and Run then writes the icon, count and boss
 * picture.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Image;
class Text;
class WindowBase;

// The wheel's prize: its icon, its count and, for boss cards, the boss's picture.
class WheelFortuneCollectedWindow final : public Component {
public:
    static constexpr const char* TemplatePath = "WheelFortuneCollectedWindow";

    // An empty iconBoss hides the boss picture and leaves the placement of the prize icon
    // untouched.
    void Run(const std::string& spriteIcon, int countCurrency, const std::string& iconBoss);

    WindowBase* GetWindowBase() const { return _windowBase.Get(); }
    Image* IconCurrency() const { return _iconCurrency.Get(); }
    Image* IconBoss() const { return _iconBoss.Get(); }
    Text* CountCurrencyText() const { return _countCurrencyText.Get(); }

private:
    Ref<WindowBase> _windowBase;
    Ref<Image> _iconCurrency;
    Ref<Text> _countCurrencyText;
    Ref<Image> _iconBoss;
    static const TemplateRegistration _template;
};

}  // namespace nk
