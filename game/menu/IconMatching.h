#pragma once

#include "engine/core/Resources.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"
#include "game/ui/PlaceholderWindow.h"

namespace nk {

// Stands in for a player's icon in the lobby until it is built: it shows its path, keeps its calls for
// tests and closes with its button. The real one replaces this file.
class IconMatching final : public PlaceholderWindow {
public:
    static constexpr const char* BossTemplatePath = "IconBossPlayerMathing";
    static constexpr const char* SurvivalistTemplatePath = "IconSurvivalistPlayerMathing";

    void RunBossIcon(TypeBoss typeBoss, bool isSelf);
    void RunSurvivalistIcon(SurvivalistType survivalistType, bool isSelf);

private:
    static const TemplateRegistration _template0;
    static const TemplateRegistration _template1;
};

}  // namespace nk
