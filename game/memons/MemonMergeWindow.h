/*
 * Declares the merge confirmation window, whose widget references are filled by its template,
 * whose service comes by injection, and whose two cards come from Run.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class GameObject;
class IMemonsFactoryService;
class Image;
class MemonInFactoryWindow;
class Text;

// Confirms merging two memon cards into a bottle, showing how long that bottle will wait.
class MemonMergeWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "MemonMergeWindow";
    static constexpr int MergeTextId = 185;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService);
    // Must come after injection, since the waiting time and the tutorial hand depend on the
    // service.
    void Run(MemonInFactoryWindow& memonInFactoryWindow, MemonInFactoryWindow& targetComponent);
    void Merge();

    Ref<Image> _imageMemon1;
    Ref<Image> _imageMemon2;
    Ref<Button> _buttonMerge;
    Ref<Text> _textTime;
    Ref<GameObject> _tutorialHand;

private:
    static const TemplateRegistration _template;
    // The cards are not owned here; Merge checks both again before using them.
    Ref<MemonInFactoryWindow> _memon1;
    Ref<MemonInFactoryWindow> _memon2;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
};

}  // namespace nk
