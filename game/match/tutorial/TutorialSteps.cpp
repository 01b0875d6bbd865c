/*
 * Reads the tutorial table from JSON and puts a TutorialElement on each piece that the table
 * names. Get parses the table on first use; the AddTo functions then copy a target's steps and
 * wait time onto the piece, where TutorialManager::FindTarget looks for them. A malformed table
 * throws instead of giving a partly filled one. The templates for the pointing hand and the plus
 * icon are registered here as well.
 */
#include "game/match/tutorial/TutorialSteps.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/EnumNames.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/match/tutorial/HandAnimation.h"
#include "game/match/tutorial/TutorialElement.h"
#include "game/match/tutorial/TutorialManager.h"
#include "game/match/ui/ButtonCreateBuilding.h"

namespace nk {
namespace {
using Json = nlohmann::json;

// "steps" must be present, though it may be empty; a missing "waitTime" means 0, so the hand comes
// without delay. The argument what only names the entry in the error text.
void ReadTarget(const Json& json, const char* what, TutorialSteps::Target& target) {
    if (!json.is_object()) throw std::runtime_error(std::string("tutorial steps: \"") + what + "\" is no object");
    for (const auto& step : json.at("steps")) {
        const int n = step.get<int>();
        if (n < 0) throw std::runtime_error(std::string("tutorial steps: \"") + what + "\" has a negative step");
        target.steps.push_back(n);
    }
    target.waitTime = json.value("waitTime", 0.0f);
    if (target.waitTime < 0) throw std::runtime_error(std::string("tutorial steps: \"") + what + "\" waits < 0 s");
}

// Finds the kind by comparing the text with the name of each value from 0 to 63, skipping values
// without a name. A kind numbered 64 or higher would be refused until this bound is raised.
TypeBuilding ReadKind(const Json& json, const char* what) {
    const std::string name = json.at("kind").get<std::string>();
    for (int i = 0; i < 64; ++i) {
        const auto type = static_cast<TypeBuilding>(i);
        const char* known = EnumNames::Name(type);
        if (known && name == known) return type;
    }
    throw std::runtime_error(std::string("tutorial steps: \"") + what + "\" names no building kind \"" + name + "\"");
}

// Reuses an element that is already there, so a second call replaces its steps and wait time; it
// does not merge them.
TutorialElement& ElementOn(GameObject& object, const TutorialSteps::Target& target) {
    auto* element = object.GetComponent<TutorialElement>();
    if (!element) element = &object.AddComponent<TutorialElement>();
    element->activeStepNumbers = target.steps;
    element->waitTime = target.waitTime;
    return *element;
}

// The pointing hand, fingertip at the bottom of its box; the ring pulses from the fingertip.
const TemplateRegistration handTemplate{
    TutorialManager::HandTemplatePath, [](GameObject& root) {
        root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {220, 220}, {0.5f, 0});
        auto& ringObject = root.AddChild("OutlineTouch");
        ringObject.AddComponent<RectTransform>().Place({0.5f, 0}, {0, 0}, {150, 150});
        auto& ringImage = ringObject.AddComponent<Image>("ui_joystick_base", Color::Rgb(255, 240, 160));
        // The hand lies over its target, so neither the ring nor the hand image may take presses;
        // otherwise the touch the step waits for would land on the hand.
        ringImage.SetRaycastTarget(false);
        auto& ring = ringObject.AddComponent<OutlineTouch>();
        auto& handObject = root.AddChild("Hand");
        handObject.AddComponent<RectTransform>().Place({0.5f, 0}, {0, 0}, {220, 220}, {0.5f, 0});
        handObject.AddComponent<Image>("tutorial_hand").SetRaycastTarget(false);
        // Divided by PulseScale so that the hand comes to 0.4 when multiplied by it.
        handObject.transform().SetLocalScale(0.4f / HandAnimation::PulseScale);
        auto& animation = root.AddComponent<HandAnimation>();
        animation.OutlineTouch = ring;
        animation.handTransform = handObject;
    }};

// The plus shown on the tile the tutorial asks for.
const TemplateRegistration plusTemplate{
    "PlusIconTutorial", [](GameObject& root) {
        auto& sprite = root.AddComponent<SpriteRenderer>("plus_icon", Vector2{0.55f, 0.55f}, Color::White());
        sprite.SetSortingOrder(-60);
        sprite.SetPlaceholder(false);
    }};
}  // namespace

// Step numbers are not checked against stepsCount. With a stepsCount of 3 the targets together
// must list 0, 1 and 2: a number left out makes the manager wait at that step, and a 3 is never
// reached.
TutorialSteps TutorialSteps::Parse(const std::string& text) {
    const Json json = Json::parse(text);
    TutorialSteps steps;
    steps.stepsCount = json.at("stepsCount").get<int>();
    if (steps.stepsCount < 0) throw std::runtime_error("tutorial steps: stepsCount < 0");
    ReadTarget(json.at("repairDoorButton"), "repairDoorButton", steps.repairDoorButton);
    for (const auto& entry : json.at("tiles")) {
        Tile tile;
        // Tile derives from Target, so this fills the shared part and the next two lines add what
        // identifies the tile.
        ReadTarget(entry, "tiles", tile);
        tile.room = entry.at("room").get<int>();
        tile.name = entry.at("tile").get<std::string>();
        steps.tiles.push_back(std::move(tile));
    }
    ReadTarget(json.at("createButton"), "createButton", steps.createButton);
    steps.createButton.kind = ReadKind(json.at("createButton"), "createButton");
    ReadTarget(json.at("building"), "building", steps.building);
    steps.building.kind = ReadKind(json.at("building"), "building");
    return steps;
}

const TutorialSteps& TutorialSteps::Get() {
    // A function-local static is initialised once, even with several threads. If Parse throws, it
    // stays uninitialised and the next call tries again.
    static const TutorialSteps steps = Parse(Resources::LoadText(AssetPath));
    return steps;
}

void TutorialSteps::AddToRepairDoorButton(GameObject& button) {
    ElementOn(button, Get().repairDoorButton).IsUI_Element = true;
}

// Both the room number and the object's name must match, so the tile needs its final name before
// this call.
void TutorialSteps::AddToTile(FloorTileRoom& tile, int roomNumber) {
    for (const Tile& entry : Get().tiles)
        if (entry.room == roomNumber && entry.name == tile.gameObject().Name())
            ElementOn(tile.gameObject(), entry).IsTile = true;
}

void TutorialSteps::AddToCreateButton(ButtonCreateBuilding& button) {
    GameObject& object = button.gameObject();
    // The adapter marks a button that is already set up; going on would add a second adapter and
    // empty the element's list again.
    if (object.GetComponent<TutorialElementAdapterButtonCreate>()) return;
    // The element starts with no steps, only the wait time. The steps and the kind they belong to
    // go to the adapter, so at this point all create buttons are alike.
    Target none;
    none.waitTime = Get().createButton.waitTime;
    TutorialElement& element = ElementOn(object, none);
    element.IsUI_Element = true;
    element.EnableListenerInput = false;
    auto& adapter = object.AddComponent<TutorialElementAdapterButtonCreate>();
    adapter._numberSteps = Get().createButton.steps;
    adapter.kind = Get().createButton.kind;
}

// The building must know its kind and owner by now. Neither the UI nor the tile flag is set, so
// ShowHand places the hand by world position and makes no plus. Each own building of the kind gets
// the steps, and FindTarget takes the first it meets.
void TutorialSteps::AddToBuilding(BuildingBase& building) {
    if (building.GetTypeBuilding() != Get().building.kind || !building.IsMine()) return;
    ElementOn(building.gameObject(), Get().building);
}

}  // namespace nk
