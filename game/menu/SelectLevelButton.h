/*
 * Declares the night tile, whose widgets come from a registered template and whose content comes
 * from Run. The order is template, Construct, Run; the getters then expose the widgets and the
 * state that Run left behind.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class GameObject;
class IMemonsFactoryService;
class IPreGameCoreService;
class IStatsService;
class ITranslateService;
class IUIFactoryService;
class Image;
class Text;

// One night's tile in the night selection: its number, how many play it, its memon, and a lock
// until the player has reached it.
class SelectLevelButton final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "ButtonSelectLevel";
    // This text takes the night's number as its argument; the players text takes the coloured
    // crowd count.
    static constexpr int NightTextId = 10;
    static constexpr int PlayersTextId = 11;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStatsService> statsService,
                   std::shared_ptr<IPreGameCoreService> preGameCoreService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<ITranslateService> translateService,
                   std::shared_ptr<IMemonsFactoryService> memonsFactoryService);

    // Takes a night from 1 and throws std::invalid_argument below that. It may be called again to
    // reuse the tile for another night or to refresh its lock.
    void Run(int numberLevel);
    // Does nothing while the tile is locked.
    void OnClickUnlockButton();
    void OnDestroy() override;

    // The made-up crowd of a night: fewer players on later nights.
    static int CountPlayers(int numberLevel) { return 345678 - 15403 * numberLevel; }
    // The tile's background: one picture per three nights.
    static std::string PanelSprite(int numberLevel) { return "substrateLevel_" + std::to_string((numberLevel - 1) / 3 + 1); }

    int NumberLevel() const { return _numberLevel; }
    // The player's level as it was at the last Run, not a live value.
    int CurrentLevelUser() const { return _currentLevelUser; }
    // Also true before the first Run, because a tile starts out locked.
    bool IsLocked() const;
    Button* GetButton() const { return _button.Get(); }
    Text* NumberLevelText() const { return _numberLevelText.Get(); }
    Text* CountPlayerText() const { return _countPlayer.Get(); }
    Image* MemonImage() const { return _memonImage.Get(); }
    Image* PanelImage() const { return _panelImage.Get(); }
    GameObject* LockIcon() const { return _lockIcon.Get(); }

private:
    // Set by the template. Run checks each of these before use, so a tile lacking one of the
    // widgets still fills the others.
    Ref<Text> _numberLevelText;
    Ref<Text> _countPlayer;
    Ref<GameObject> _lockIcon;
    Ref<Image> _memonImage;
    Ref<Image> _panelImage;
    Ref<Button> _button;
    // 0 means the tile has not been filled yet, since Run accepts no night below 1.
    int _numberLevel = 0;
    int _currentLevelUser = 0;
    bool _unlocked = false;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IPreGameCoreService> _preGameCoreService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<ITranslateService> _translateService;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    static const TemplateRegistration _template;
};

}  // namespace nk
