/*
 * Sends presses, moves and releases through the event system and checks who receives them: clicks,
 * selection, drags, drops and mouse calls on world objects. The fixture queues one pointer event
 * at a time and runs a frame to deliver it, so a tap takes two frames. The handlers only count or
 * note what reached them, and the tests compare that with what lies under the point. Boxes are
 * centred at reference coordinates, and later siblings lie in front of earlier ones.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IMouseHandler.h"
#include "engine/ui/Input.h"
#include "engine/ui/UITweens.h"
#include "engine/world/Camera.h"
#include "ui_fixture.h"

namespace nk {
namespace {

class UiEvents : public UiFixture {};

TEST_F(UiEvents, HitsGoTopDownAcrossLayersAndSiblings) {
    const Vector2 p{540, 960};
    // The boxes are created out of layer order, so the expected list can come only from the layers
    // and, within layer 1, from the sibling order.
    Box(Layer(2), "OnTwo", p);
    Box(Layer(4), "OnFour", p);
    Box(Layer(1), "OnOneFirst", p);
    Box(Layer(1), "OnOneSecond", p);
    Box(Layer(3), "OnThree", p);
    EXPECT_EQ(NamesUnder(p), (std::vector<std::string>{"OnFour", "OnThree", "OnTwo", "OnOneSecond", "OnOneFirst"}));

    // The first sibling lies at the back. No frame runs before the next query, so the new order
    // has to count at once.
    game.Find("RootUI/LayerRootUI_1/OnOneSecond").transform().SetAsFirstSibling();
    game.Find("RootUI/LayerRootUI_4").transform().SetAsFirstSibling();  // layer 4 now drawn first
    EXPECT_EQ(NamesUnder(p), (std::vector<std::string>{"OnThree", "OnTwo", "OnOneFirst", "OnOneSecond", "OnFour"}));
    EXPECT_TRUE(NamesUnder({100, 100}).empty());
}

TEST_F(UiEvents, CanvasGroupWithoutBlockingLetsTapsThrough) {
    int clicks = 0;
    GameObject& button = Box(Layer(1), "Button", {540, 960});
    button.AddComponent<Button>().OnClick.Add(Owner::Unowned(), [&] { ++clicks; });
    // The overlay has no click handler; its image alone is enough to keep the tap from the button
    // beneath.
    GameObject& overlay = Box(Layer(3), "Overlay", {540, 960}, {1000, 1000});
    auto& group = overlay.AddComponent<CanvasGroup>();

    Tap({540, 960});
    EXPECT_EQ(clicks, 0);  // the overlay catches it
    group.SetBlocksRaycasts(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(NamesUnder({540, 960}), std::vector<std::string>{"Button"});
}

TEST_F(UiEvents, ClickNeedsPressAndReleaseOnTheSameButton) {
    int a = 0, b = 0;
    Box(Layer(1), "A", {300, 960}).AddComponent<Button>().OnClick.Add(Owner::Unowned(), [&] { ++a; });
    Box(Layer(1), "B", {800, 960}).AddComponent<Button>().OnClick.Add(Owner::Unowned(), [&] { ++b; });
    // Pressed on A and let go on B: neither of them may take it as a click.
    Press({300, 960});
    Release({800, 960});
    EXPECT_EQ(a + b, 0);
    Press({300, 960});
    MoveTo({800, 960});
    MoveTo({300, 960});
    Release({300, 960});  // wandered off and came back: still a click
    EXPECT_EQ(a, 1);
    Tap({800, 960});
    EXPECT_EQ(b, 1);
}

TEST_F(UiEvents, PressOnDisabledOrFadingWindowDoesNothing) {
    int clicks = 0;
    GameObject& window = Box(Layer(3), "Window", {540, 960}, {800, 800});
    auto& group = window.AddComponent<CanvasGroup>();
    // The centre is measured from the window's lower corner, which lies at (540 - 400, 960 - 400)
    // = (140, 560). The button is therefore at (540, 960), where the taps go.
    Box(window, "Button", {400, 400}).AddComponent<Button>().OnClick.Add(Owner::Unowned(), [&] { ++clicks; });

    group.SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::Current().CurrentSelectedGameObject(), nullptr);
    group.SetInteractable(true);

    group.SetAlpha(0);
    // While a group fades it gives no clicks but still catches the pointer, so the tap does not
    // fall through to the world. The fade has to outlast the tap's two frames for this check to
    // mean anything.
    Tweens::Fade(group, 1, 0.2f).SetUnscaledTime();
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject());  // still over UI
    game.Advance(0.2);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, SelectedObjectIsSetBeforeTheFramesUpdates) {
    struct Watcher : Component {
        std::vector<std::string> seen;
        void Update() override {
            // Lets through only the frame of the press, so each tap adds one entry. If the
            // selection were set after the updates, the entry would show the object of the tap
            // before.
            if (!Input::GetMouseButtonDown()) return;
            GameObject* selected = EventSystem::Current().CurrentSelectedGameObject();
            seen.push_back(selected ? selected->Name() : "none");
        }
    };
    auto& watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
    Box(Layer(1), "Button", {300, 960}).AddComponent<Button>();
    Box(Layer(1), "Picture", {800, 960});
    GameObject& off = Box(Layer(1), "Off", {540, 300});
    // Pressing a button that is not interactable clears the selection, just as pressing a plain
    // picture does.
    off.AddComponent<Button>().SetInteractable(false);
    game.Frames(1);
    Tap({300, 960});
    Tap({800, 960});
    Tap({300, 960});
    Tap({540, 300});
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"Button", "none", "Button", "none"}));
}

// A card that can be dragged; it stops catching hits while dragged, as a game card does, and at
// the end asks what lies under the pointer.
struct Card : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> under;
    int drags = 0;
    // Needs a CanvasGroup on the same object, so a test must add one before dragging. The card
    // follows the pointer and would otherwise be the front-most hit itself, hiding the drop target
    // under it.
    void OnBeginDrag(PointerEventData&) override { gameObject().GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); }
    void OnDrag(PointerEventData& e) override {
        ++drags;
        transform().SetPosition(Vector2{e.position});
    }
    void OnEndDrag(PointerEventData& e) override {
        // Blocking is restored before the query, which is why the card heads its own list of what
        // lies under the pointer.
        gameObject().GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
        for (auto& hit : EventSystem::Current().RaycastUI(e.position)) under.push_back(hit.gameObject->Name());
    }
};

struct Target : Component, IDropHandler {
    std::string dropped;
    // A "?" in the result would mean that a drop arrived without the dragged object.
    void OnDrop(PointerEventData& e) override { dropped = e.pointerDrag ? e.pointerDrag->Name() : "?"; }
};

TEST_F(UiEvents, DragReachesTheDropTargetAndReportsEverythingUnderThePoint) {
    Box(Layer(1), "Backdrop", {540, 960}, {1080, 1920});
    GameObject& target = Box(Layer(1), "Target", {800, 1400});
    auto& drop = target.AddComponent<Target>();
    GameObject& cardObject = Box(Layer(1), "Card", {300, 500});
    cardObject.AddComponent<CanvasGroup>();
    auto& card = cardObject.AddComponent<Card>();
    int clicks = 0;
    cardObject.AddComponent<Button>().OnClick.Add(Owner::Unowned(), [&] { ++clicks; });

    Press({300, 500});
    // Five equal moves of (100, 180). Even the first is long enough to begin the drag, and it is
    // reported as a drag in the same frame, so all five are counted.
    for (int i = 1; i <= 5; ++i) MoveTo(Vector2::Lerp({300, 500}, {800, 1400}, i / 5.0f));
    Release({800, 1400});
    EXPECT_EQ(drop.dropped, "Card");
    EXPECT_EQ(card.drags, 5);
    EXPECT_EQ(card.under, (std::vector<std::string>{"Card", "Target", "Backdrop"}));
    EXPECT_EQ(clicks, 0);  // a drag is not a click
}

TEST_F(UiEvents, SmallMoveIsNotADrag) {
    GameObject& cardObject = Box(Layer(1), "Card", {300, 500});
    cardObject.AddComponent<CanvasGroup>();
    auto& card = cardObject.AddComponent<Card>();
    Press({300, 500});
    // A move of (4, 3) is 5 units long and stays below the drag threshold, so neither the drag nor
    // its end is told.
    MoveTo({304, 503});
    Release({304, 503});
    EXPECT_EQ(card.drags, 0);
    EXPECT_TRUE(card.under.empty());
}

struct WorldThing : Component, IMouseHandler {
    std::vector<std::string> calls;
    void OnMouseDown() override { calls.push_back("down"); }
    void OnMouseUp() override { calls.push_back("up"); }
    void OnMouseUpAsButton() override { calls.push_back("button"); }
};

// Sits beside WorldThing on one object to show the two routes apart: a pointer click is lost when
// UI covers the object, while the mouse calls still arrive.
struct WorldClick : Component, IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

TEST_F(UiEvents, WorldObjectsComeAfterUiThroughTheCamera) {
    // The size of 5 is half the height of the view, which gives the 10 units used below: 1920 / 10
    // = 192 pixels to a unit.
    GameObject::Create("Camera")->AddComponent<Camera>(5.0f);
    GameObject* thing = GameObject::Create("Thing");
    thing->transform().SetPosition(Vector2{1, 0});
    auto& mouse = thing->AddComponent<WorldThing>();
    auto& click = thing->AddComponent<WorldClick>();
    // A stand-in for the physics query: a unit circle round the thing.
    EventSystem::SetWorldRaycaster([thing](Vector2 world) {
        std::vector<GameObject*> hits;
        if (Vector2::Distance(world, thing->transform().Position().XY()) < 0.5f) hits.push_back(thing);
        return hits;
    });
    Vector2 screen = Camera::Main()->WorldToScreen(Vector2{1, 0});
    EXPECT_NEAR(screen.x, 540 + 192, 1e-3f);  // 1920 px over 10 units

    Tap(screen);
    EXPECT_EQ(click.clicks, 1);
    EXPECT_EQ(NamesUnder(screen), std::vector<std::string>{"Thing"});

    Box(Layer(1), "Hud", screen);
    Tap(screen);
    EXPECT_EQ(click.clicks, 1);  // the UI takes the click
    EXPECT_EQ(NamesUnder(screen), (std::vector<std::string>{"Hud", "Thing"}));
    // Presses on the collider itself still arrive; the game asks whether the pointer is over UI.
    EXPECT_EQ(mouse.calls, (std::vector<std::string>{"down", "up", "button", "down", "up", "button"}));
    // Taken out again so that the callback does not outlive the scene whose object it holds.
    EventSystem::SetWorldRaycaster(nullptr);
}

TEST_F(UiEvents, ExceptionInAClickHandlerIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    int after = 0;
    // The exception leaves the handler in the middle of a frame. It has to be caught inside the
    // engine, or the second tap would never be reached.
    Box(Layer(1), "Bad", {300, 960}).AddComponent<Button>().OnClick.Add(Owner::Unowned(), [] {
        throw std::runtime_error("boom");
    });
    Box(Layer(1), "Good", {800, 960}).AddComponent<Button>().OnClick.Add(Owner::Unowned(), [&] { ++after; });
    Tap({300, 960});
    Tap({800, 960});
    EXPECT_TRUE(log.Contains("boom"));
    // One throw counts as one component error, and the good click that follows adds none.
    EXPECT_EQ(Log::ComponentErrorCount(), 1);
    EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace nk
