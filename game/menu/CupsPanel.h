/*
 * Declares the menu panel that shows a cup count and leads to the leaderboard. It is created from
 * the template at TemplatePath and receives two services through InjectFrom. Construct does all
 * the wiring, so no separate Run call is needed.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class IStatsService;
class LiederBoardService;
class Text;

// The player's cups on the menu; a tap opens the leaderboard.
class CupsPanel final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "CupsPanel";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStatsService> statsService, std::shared_ptr<LiederBoardService> liederBoardService);

    Text* CountCupsText() const { return _countCupsText.Get(); }
    Button* GetButton() const { return _button.Get(); }

private:
    Ref<Text> _countCupsText;
    Ref<Button> _button;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<LiederBoardService> _liederBoardService;
    // Being a member gives the builder in its definition access to the private handles it fills.
    static const TemplateRegistration _template;
};

}  // namespace nk
