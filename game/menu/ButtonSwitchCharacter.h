/*
 * Declares the component behind one character tile, which stands for a side, survivalist or boss,
 * plus a number on that side. Five services come in through Construct, and Run receives the
 * character the tile is for. The parts of the tile are held through Ref handles and handed out as
 * raw pointers, while the services are shared with their other owners. Survivalists and bosses
 * have separate private updates, so a change to one side's display can be made without touching
 * the other.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/match/TypeCharacter.h"

namespace nk {

// Forward declarations are enough because the header only names these types in pointers and
// handles. A file that calls their methods has to include their own headers.
class Button;
class GameObject;
class IBoostersService;
class IShopService;
class IStaticDataService;
class IStatsService;
class IUIFactoryService;
class Image;
class Text;

// One character's tile in the character panel: the face, a check mark on the current character,
// the ruby price of an unbought survivalist or a boss's cards held over cards needed, and a badge
// when a boss can be tried for an ad. A press opens the character's description.
class ButtonSwitchCharacter final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "SwitchButtonCharacter";
    static constexpr float Width = 290, Height = 350;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStatsService> statsService, std::shared_ptr<IShopService> shopService,
                   std::shared_ptr<IStaticDataService> staticDataService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<IBoostersService> boostersService);

    void Run(TypeCharacter typeCharacter, int numberCharacter);
    void OnClickButton();
    bool EnoughCardsBoss() const;

    TypeCharacter GetTypeCharacter() const { return _typeCharacter; }
    int NumberCharacter() const { return _numberCharacter; }
    // This getter and those below return whatever the Ref holds at that moment. Test the pointer
    // before using it.
    GameObject* CheckMark() const { return _checkMark.Get(); }
    GameObject* PanelPriceSurvivalist() const { return _panelPriceSurvivalist.Get(); }
    GameObject* PanelPriceBoss() const { return _panelPriceBoss.Get(); }
    GameObject* TryAdsPanel() const { return _tryAdsPanel.Get(); }
    Text* TextPriceSurvivalist() const { return _textPriceSurvivalist.Get(); }
    Text* TextPriceBoss() const { return _textPriceBoss.Get(); }
    Image* IconCharacter() const { return _iconCharacter.Get(); }
    Button* GetButton() const { return _button.Get(); }

private:
    void UpdateCurrentSurvivalist();
    void UpdateOwnedSurvivalist();
    void UpdateCurrentBoss();
    void UpdateCardsBoss();

    Ref<GameObject> _checkMark;
    Ref<GameObject> _panelPriceSurvivalist;
    Ref<Text> _textPriceSurvivalist;
    Ref<GameObject> _panelPriceBoss;
    Ref<Text> _textPriceBoss;
    Ref<Button> _button;
    Ref<Image> _iconCharacter;
    Ref<GameObject> _tryAdsPanel;
    // The defaults name a survivalist with number 0, so these two values alone do not tell whether
    // a tile has been set up.
    TypeCharacter _typeCharacter = TypeCharacter::Survivalist;
    // Read it together with _typeCharacter, because the number does not say which side it belongs
    // to.
    int _numberCharacter = 0;
    int _price = 0;
    bool _ran = false;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IShopService> _shopService;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IBoostersService> _boostersService;
    static const TemplateRegistration _template;
};

}  // namespace nk
