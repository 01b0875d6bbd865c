#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace nk {

class ITranslateService;
class Text;

// Shows text `id` on the label of its object, and shows it again whenever the language changes.
class TranslateComponent final : public Component, public Injectable {
public:
    explicit TranslateComponent(int id = 1) : _id(id) {}

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITranslateService> translateService);
    void Awake() override;
    void OnDestroy() override;

    int Id() const { return _id; }

private:
    void Refresh();

    int _id;
    std::shared_ptr<ITranslateService> _translateService;
    Ref<Text> _label;
    Subscription _changedLanguage;
};

}  // namespace nk
