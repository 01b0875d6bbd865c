#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/memons/TotemType.h"
#include "game/memons/arena/DragableCombatElement.h"
#include "game/memons/arena/ISelectableCombater.h"

namespace nk {

class CombaterInArea;
class Image;

// A totem taken from its button (template "DragableTotem"): it follows the pointer and, on the
// release, is offered to the areas under it; the first that takes it gets the totem (charging the
// stock). It goes away either way.
class DragableTotem final : public Component, public ISelectableCombater, public IPlacesTotem {
public:
    static constexpr const char* TemplatePath = "DragableTotem";

    void Run(TotemType type, const std::string& sprite);
    TotemType GetTotemType() const { return _totemType; }
    const std::string& GetSprite() const { return _spriteTotem; }
    void Update() override;
    // Offers the totem to the areas in hit order (front-most first). True when one took it.
    bool Drop(const std::vector<CombaterInArea*>& hits);

    TotemType PlacedTotem() const override { return _totemType; }
    // A totem put from a button has nothing to go back to: the area refunds the stock.
    void BringBack() override {}

    Ref<Image> _image;

private:
    void OnDragUpdate();

    TotemType _totemType = TotemType::Defense;
    std::string _spriteTotem;
    bool _armed = false;
};

}  // namespace nk
