/*
 * Declares the window that lists memon packs for sale. Construct supplies the services, Run
 * creates the cards and Update watches for the last one to go, so they are needed in that order.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class GameObject;
class IAdapterAnalyticsService;
class IMemonsFactoryService;
class IShopService;
class MemonOfferShop;
class Text;
class WindowBase;

// The memon pack shop: one card per pack not yet bought.
class MemonOfferShopWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "ExtraMemonShopWindow";
    static constexpr int TextTitle = 265;     // "Memon packs"
    static constexpr int TextAllOwned = 266;  // "Every memon pack is yours!"

    void InjectFrom(Container& container) override;
    // Run copes with a null here: without analytics nothing is reported, and without the factory
    // or the shop no card is made.
    void Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                   std::shared_ptr<IShopService> shopService,
                   std::shared_ptr<IAdapterAnalyticsService> analyticsService);
    void Run();
    void Update() override;

    // The cards shown now, in order.
    std::vector<MemonOfferShop*> Cards() const;
    Text* EmptyText() const { return _emptyText.Get(); }

private:
    // Set by the template, like the two references below; the cards are its children and are not
    // stored anywhere else.
    Ref<GameObject> _parentOffers;
    Ref<Text> _emptyText;
    Ref<WindowBase> _windowBase;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    std::shared_ptr<IShopService> _shopService;
    std::shared_ptr<IAdapterAnalyticsService> _analyticsService;
    static const TemplateRegistration _template;
};

}  // namespace nk
