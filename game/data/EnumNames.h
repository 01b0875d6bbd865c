#pragma once
#include <optional>
#include <string_view>

#include "game/data/StoneMiningType.h"
#include "game/data/TypeBuilding.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"

namespace nk {

// Enumeration names as the game writes them in data files and messages ("Noki", "Copper").
class EnumNames {
public:
    static const char* Name(TypeBoss type);
    static const char* Name(SurvivalistType type);
    static const char* Name(StoneMiningType type);
    static const char* Name(TypeBuilding type);

    // Exact names only; empty for anything else.
    static std::optional<TypeBoss> ParseTypeBoss(std::string_view name);
    static std::optional<SurvivalistType> ParseSurvivalistType(std::string_view name);
};

}  // namespace nk
