/*
 * Declares a confirmation dialog used in a fixed order: injection, then Run with the two cards,
 * then Merge from the button. Merge without an earlier Run creates nothing and only closes the
 * dialog.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class BottleMemon;
class Button;
class IMemonsFactoryService;
class Image;
class Text;

// Confirms merging two bottle cards into a bottle one tier up.
class BottleMergeWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "BottleMergeWindow";
    static constexpr int MergeTextId = 185;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService);
    void Run(BottleMemon& bottleMemon1, BottleMemon& bottleMemon2);
    void Merge();

    Ref<Image> _imageBottle1;
    Ref<Image> _imageBottle2;
    Ref<Image> _imageResBottle;
    Ref<Button> _buttonMerge;
    Ref<Text> _textTime;

private:
    static const TemplateRegistration _template;
    // Held as Refs because a card can be gone by the time the button is clicked; Merge tests both.
    Ref<BottleMemon> _bottle1;
    Ref<BottleMemon> _bottle2;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
};

}  // namespace nk
