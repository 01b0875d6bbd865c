/*
 * Declares a component that receives two factory services by injection and is opened with a tab
 * number and a survivalist; the tab number reads 0 until it is set.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Resources.h"

namespace nk {

// Forward declarations are enough, because this header uses the three types only through
// shared_ptr or a reference.
class IGameFactoryService;
class IUIFactoryService;
class Survivalist;

// The open tab of the create-building window: a column of the tab's purchase buttons.
class PanelTabCreateBuilding final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/PanelTabCreateBuilding";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGameFactoryService> gameFactoryService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Open(int numberTab, Survivalist& survivalist);
    int NumberTab() const { return _numberTab; }

private:
    int _numberTab = 0;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IGameFactoryService> _gameFactoryService;
    static const TemplateRegistration _template;
};

}  // namespace nk
