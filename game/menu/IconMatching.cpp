#include "game/menu/IconMatching.h"

#include "engine/core/GameObject.h"

namespace nk {

const TemplateRegistration IconMatching::_template0{BossTemplatePath, [](GameObject& root) {
                                                        auto& placeholder = root.AddComponent<IconMatching>();
                                                        Build(root, placeholder, BossTemplatePath,
                                                              Shape::Element);
                                                    }};

const TemplateRegistration IconMatching::_template1{SurvivalistTemplatePath, [](GameObject& root) {
                                                        auto& placeholder = root.AddComponent<IconMatching>();
                                                        Build(root, placeholder, SurvivalistTemplatePath,
                                                              Shape::Element);
                                                    }};

void IconMatching::RunBossIcon(TypeBoss typeBoss, bool isSelf) {
    Record("RunBossIcon", {Text(static_cast<int>(typeBoss)), Text(isSelf)}, {});
}

void IconMatching::RunSurvivalistIcon(SurvivalistType survivalistType, bool isSelf) {
    Record("RunSurvivalistIcon", {Text(static_cast<int>(survivalistType)), Text(isSelf)}, {});
}

}  // namespace nk
