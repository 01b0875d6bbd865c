#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace nk {

class GameObject;
class Graphic;
class RectTransform;

// The root of a UI tree, drawn over the world. It is laid out in a reference resolution of
// 1080 x 1920 (portrait) scaled to the screen so that the whole reference area fits; the canvas
// is larger than the reference along the screen's longer side. Its world space is screen pixels.
//
// Rebuild lays the tree out top-down (rectangles, layout groups, canvas-group alpha and flags,
// scroll-view clipping) into a flat list of nodes in drawing order; hit-testing walks that list
// backwards, the renderer forwards.
class Canvas : public UIBehaviour {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;  // null for a plain object, which lends its parent's rectangle
        Graphic* graphic = nullptr;     // the first enabled graphic, if any
        unsigned graphicKind = 0;       // the graphic's kind bits (image or text)
        Affine2D matrix;                // local space to screen pixels
        Rect local;                     // the rectangle in local space
        float alpha = 1;                // canvas-group alpha from above
        bool interactable = true;
        bool blocksRaycasts = true;
        bool fading = false;
        int clip = -1;  // index of the clip rectangle (screen space), -1 for none
        int depth = 0;
    };

    explicit Canvas(int sortingOrder = 0) : _sortingOrder(sortingOrder) {}
    unsigned KindBits() const override { return kCanvas; }

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Screen pixels per canvas unit, and the canvas size in canvas units, at the current screen.
    static float ScaleFactor();
    static Vector2 CanvasSize();

    // A root canvas takes the screen's size and scale (Rebuild does it too).
    void FitToScreen();
    void Rebuild();
    const std::vector<Node>& Nodes() const { return _nodes; }
    const std::vector<Rect>& Clips() const { return _clips; }
    // Whether a screen point lies inside a node's rectangle and its clip.
    bool NodeContains(const Node& node, Vector2 screenPoint) const;

    // The active root canvases of the current engine, back to front.
    static std::vector<Canvas*> ActiveCanvases();
    static void ActiveCanvases(std::vector<Canvas*>& out);
    // Makes the scene's UI root: an object "RootUI" tagged "RootUI" with a canvas and the four
    // layers "LayerRootUI_1" to "LayerRootUI_4" (tagged so), stretched over it, in number order.
    static GameObject* CreateRoot(const std::string& name = "RootUI", int sortingOrder = 0);

    void Awake() override;
    void OnDestroy() override;
    ~Canvas() override;

private:
    struct State {
        float alpha;
        bool interactable, blocksRaycasts, fading;
        int clip;
    };
    void Visit(GameObject& object, const Affine2D& parentMatrix, const Rect& parentRect, State state, int depth);
    void Unregister();

    int _sortingOrder;
    bool _registered = false;
    std::vector<Node> _nodes;
    std::vector<Rect> _clips;
};

}  // namespace nk
