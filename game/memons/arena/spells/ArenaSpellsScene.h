#pragma once

namespace nk {

class Combat;
class GameObject;
class MemonCombatTeam;

// The spells and totems of the arena scene, built in code: both sides' totem effects, the totem
// buttons of the placement panel, and the fight panel's mana bar, spell buttons, flask button,
// tips and cancel button (the spell view makes the fight's spells core when it starts).
struct ArenaSpellsScene {
    static void Build(Combat& combat, MemonCombatTeam& mine, MemonCombatTeam& enemy, GameObject& preGamePanel,
                      GameObject& gamePanel);
};

}  // namespace nk
