/*
 * Registers eighteen picture templates during static initialisation, nine survivalists and nine
 * bosses, so that other code can instantiate one by its path alone. RegisterAll derives the
 * template path and the picture name from one short name. Build runs later, when a template is
 * instantiated, and lays out the glow and the body, whose BreathingPicture starts an endless
 * tween.
 */
#include "game/menu/CharacterDisplayUI.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {

// Starts the breathing once the picture is in a scene, so the tween lives with it.
class BreathingPicture final : public Component {
public:
    void Start() override {
        // Each swing towards 1.06 takes 1.4 seconds and Yoyo plays it back, so a full breath lasts
        // 2.8 seconds; -1 repeats it without end. Unscaled time keeps it moving while game time is
        // stopped.
        Tweens::Scale(transform(), 1.06f, CharacterDisplayUI::BreathSeconds)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUnscaledTime();
    }
};

void Build(GameObject& root, const std::string& picture) {
    UIBuilder::Place(root, {0, 0}, {CharacterDisplayUI::Size, CharacterDisplayUI::Size});
    // The glow is 336 wide, 0.8 of 420, and sits 40 units away from the picture's centre.
    auto& glow = UIBuilder::Icon(root, "Glow", "", {0, -20}, {CharacterDisplayUI::Size * 0.8f, 60});
    glow.SetColor(Color::Rgb(0, 0, 0, 90));
    auto& body = UIBuilder::Icon(root, "Picture", picture, {0, 20}, {CharacterDisplayUI::Size, CharacterDisplayUI::Size});
    body.gameObject().AddComponent<BreathingPicture>();
}

std::vector<TemplateRegistration> RegisterAll() {
    std::vector<TemplateRegistration> all;
    for (const char* name : {"Draco", "Rennie", "Jay", "Muzzle", "Boogie", "Penny", "Leather", "Billy", "Lucius"}) {
        std::string lower = name;
        // The cast to unsigned char matters because std::tolower is undefined for negative values
        // other than EOF.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        all.emplace_back(std::string("UI/Survivalists/") + name + "Display",
                         [picture = "survivalist_" + lower + "_full"](GameObject& root) { Build(root, picture); });
    }
    for (const char* name : {"Noki", "Mara", "Mason", "Ven", "Freddie", "DorisKersh", "Dan", "Chuck", "Pin"}) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The path keeps the capitals and the picture name does not: "DorisKersh" gives
        // "UI/Bosses/DorisKershDisplay" and "boss_doriskersh_full". The picture is captured by
        // value because the builder runs after this loop's strings are gone.
        all.emplace_back(std::string("UI/Bosses/") + name + "Display",
                         [picture = "boss_" + lower + "_full"](GameObject& root) { Build(root, picture); });
    }
    return all;
}

// Initialising this constant is what runs RegisterAll, and the vector then holds the registrations
// until the program ends.
const std::vector<TemplateRegistration> kTemplates = RegisterAll();

}  // namespace

}  // namespace nk
