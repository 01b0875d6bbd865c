/*
 * Declares the popup's text ids and its references into the layout, which the template fills once
 * and Run reads on each call.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Injectable.h"
#include "game/data/TypeCurrency.h"

namespace nk {

class GameObject;
class ITranslateService;
class Text;

// Tells the player which currency is short and by how much.
class NotEnoughCurrencyWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "NotEnoughCurrencyWindow";
    static constexpr int NotEnoughRubiesId = 148;
    static constexpr int NotEnoughAttemptsId = 149;
    // The fallback text: Run keeps it for boss cards, skipped ads and unknown currencies.
    static constexpr int NotEnoughOtherId = 34;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITranslateService> translateService);
    // Call it after injection, since it fetches its text from the service at once.
    void Run(TypeCurrency typeCurrency, int hasCurrency, int targetCount);

private:
    static const TemplateRegistration _template;
    // The template sets these three icons; Run activates the matching one and hides the others.
    Ref<GameObject> _iconRubies;
    Ref<GameObject> _iconCards;
    Ref<GameObject> _iconAttempt;
    Ref<Text> _counterCurrency;
    Ref<Text> _descriptionEnough;
    std::shared_ptr<ITranslateService> _translateService;
};

}  // namespace nk
