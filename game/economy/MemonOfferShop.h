#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/memons/TypeExtraMemon.h"

namespace nk {

class Button;
class IMemonsFactoryService;
class IShopService;
class Image;
class Text;

// A memon pack card of the memon shop: the pack's background, its bottle, three of its memons
// and the buy button. A bought card removes itself.
class MemonOfferShop final : public Component {
public:
    static constexpr const char* TemplatePath = "ExtraMemonShopWindow/OfferMemon";

    TypeExtraMemon Type = TypeExtraMemon::AnimePumpkin1;

    void Run(std::shared_ptr<IShopService> shopService,
             std::shared_ptr<IMemonsFactoryService> memonsFactoryService, TypeExtraMemon pack);
    void OnClickBuy();
    void Close();

    Button* OfferButton() const { return _offerButton.Get(); }
    Text* PriceText() const { return _priceText.Get(); }
    Image* BackgroundImage() const { return _backgroundImage.Get(); }
    Image* FlaskImage() const { return _flaskImage.Get(); }
    Image* MemonImage(int number) const;

private:
    Ref<Button> _offerButton;
    Ref<Text> _priceText;
    Ref<Text> _nameText;
    Ref<Image> _backgroundImage;
    Ref<Image> _flaskImage;
    Ref<Image> _memonImage1;
    Ref<Image> _memonImage2;
    Ref<Image> _memonImage3;
    bool _bound = false;
    std::shared_ptr<IShopService> _shopService;
    static const TemplateRegistration _template;
};

}  // namespace nk
