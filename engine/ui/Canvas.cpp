/*
 * Keeps a per-engine list of woken canvases and flattens each root's UI tree into nodes in drawing
 * order. Awake registers the canvas, fits it to the screen and makes sure there is an event
 * system, which rebuilds the active canvases every frame. Rebuild empties the node and clip lists,
 * fits again and lets Visit descend from parent to child, handing down matrix, rectangle and
 * inherited state. Nodes hold plain pointers and indices into the clip list, so read them only
 * until the next Rebuild.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace nk {
namespace {
// The engine's canvases, in the order they woke.
struct CanvasList {
    explicit CanvasList(Engine&) {}
    std::vector<Canvas*> canvases;
};

// Looked up through the current engine on each call, so canvases of different engines never share
// a list.
std::vector<Canvas*>& Registry() { return Engine::Current().Local<CanvasList>().canvases; }

// The component as one of the UI's own, or null. The layout asks this of every component of the
// tree on every pass: the cast's answer is kept by the component's dynamic type, which never
// changes, in a small table indexed by the type's address (a clash only costs a cast again).
UIBehaviour* AsUI(Component* component) {
    struct Entry {
        const std::type_info* type = nullptr;
        bool ui = false;
    };
    // One table per thread, so no lock is needed.
    thread_local std::array<Entry, 256> known;
    const std::type_info* type = &typeid(*component);
    // The low address bits are dropped because aligned objects barely differ in them. The mask
    // stands in for a modulo and needs a table size that is a power of two.
    Entry& entry = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) & (known.size() - 1)];
    if (entry.type != type) entry = {type, dynamic_cast<UIBehaviour*>(component) != nullptr};
    // UIBehaviour derives from Component alone, once: the downcast needs no lookup.
    return entry.ui ? static_cast<UIBehaviour*>(component) : nullptr;
}
}  // namespace

float Canvas::ScaleFactor() {
    float sx = static_cast<float>(Screen::Width()) / kReferenceWidth;
    float sy = static_cast<float>(Screen::Height()) / kReferenceHeight;
    // The smaller ratio makes the whole reference area fit: a 1440 x 1920 screen gives 1.33 and 1,
    // so the scale is 1 and the canvas is 1440 x 1920 units.
    return std::min(sx, sy);
}

Vector2 Canvas::CanvasSize() { return Screen::Size() / ScaleFactor(); }

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    if (!_registered) {
        Registry().push_back(this);
        _registered = true;
    }
    FitToScreen();
    EventSystem::Current();  // a canvas is useless without input and the frame's layout
}

void Canvas::Unregister() {
    // Called from both OnDestroy and the destructor. The flag makes the second call do nothing,
    // without even asking for the current engine.
    if (!_registered) return;
    std::erase(Registry(), this);
    _registered = false;
}

void Canvas::OnDestroy() { Unregister(); }
Canvas::~Canvas() { Unregister(); }

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    ActiveCanvases(out);
    return out;
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry()) {
        GameObject& go = c->gameObject();
        if (!c->IsActiveAndEnabled() || go.IsDestroyPending()) continue;
        // The search starts at the parent, since from its own object the canvas would find itself.
        if (go.transform().Parent() && go.transform().Parent()->GetGameObject().GetComponentInParent<Canvas>())
            continue;  // a nested canvas is drawn as part of its parent's tree
        out.push_back(c);
    }
    // A stable insertion sort: a handful of canvases, and no buffer to allocate.
    auto before = [](const Canvas* a, const Canvas* b) {
        // Equal sorting orders fall back to creation order, so the later canvas lies in front and
        // the result is the same every frame.
        if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
        return a->gameObject().CreationIndex() < b->gameObject().CreationIndex();
    };
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t k = i; k > 0 && before(out[k], out[k - 1]); --k) std::swap(out[k], out[k - 1]);
}

GameObject* Canvas::CreateRoot(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    root->SetTag("RootUI");
    root->AddComponent<RectTransform>();
    // Sized at once, so that what the builder places below it lands where it will be drawn.
    root->AddComponent<Canvas>(sortingOrder).FitToScreen();
    // Children are visited in order, so each layer draws over the ones with lower numbers.
    for (int i = 1; i <= 4; ++i) {
        std::string layerName = "LayerRootUI_" + std::to_string(i);
        GameObject& layer = root->AddChild(layerName);
        layer.SetTag(layerName);
        layer.AddComponent<RectTransform>().Stretch();
    }
    return root;
}

void Canvas::FitToScreen() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) rt = &gameObject().AddComponent<RectTransform>();
    Transform& t = transform();
    // Only a canvas without a parent follows the screen; a nested one keeps the placement it was
    // given.
    if (t.Parent()) return;
    const float scale = ScaleFactor();
    const Vector2 screen = Screen::Size();
    // Size and scale cancel out to the screen: at 540 x 1200 the scale is 0.5, the size 1080 x
    // 2400 units, and the centre sits at pixel (270, 600).
    rt->Place({0, 0}, screen * 0.5f, screen / scale);
    t.SetLocalScale(scale);
    t.SetLocalRotation(0);
}

void Canvas::Rebuild() {
    _nodes.clear();
    _clips.clear();
    FitToScreen();
    Transform& t = transform();
    Affine2D parent;
    Rect parentRect;
    if (Transform* p = t.Parent()) {
        // A canvas under a world object: its parent's placement still applies.
        Vector3 pos = p->Position();
        parent = Affine2D::FromTransform(pos.XY(), p->Rotation(), p->LossyScale());
        parentRect = RectTransform::ParentRectOf(t);
    }
    // The root state: full alpha, interactable, blocking raycasts, not fading and not clipped.
    Visit(gameObject(), parent, parentRect, State{1, true, true, false, -1}, 0);
}

void Canvas::Visit(GameObject& go, const Affine2D& parentMatrix, const Rect& parentRect, State st, int depth) {
    // Returning before a node is added drops the whole branch, so hidden objects are neither drawn
    // nor hit.
    if (!go.ActiveInHierarchy() || go.IsDestroyPending()) return;
    RectTransform* rt = nullptr;
    Graphic* graphic = nullptr;
    Graphic* anyGraphic = nullptr;  // the first, enabled or not: a selectable's default target
    unsigned graphicKind = 0;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    Selectable* selectable = nullptr;
    ScrollRect* scroll = nullptr;
    // The first component of each kind wins, and its kind bits are what make the static casts
    // valid. A rectangle and a selectable count even when disabled; the other kinds must be
    // enabled.
    for (auto& c : go.Components()) {
        auto* ui = AsUI(c.get());
        if (!ui) continue;
        unsigned kind = ui->KindBits();
        if ((kind & kRect) && !rt) rt = static_cast<RectTransform*>(ui);
        if ((kind & kGraphic) && !anyGraphic) anyGraphic = static_cast<Graphic*>(ui);
        if ((kind & kGraphic) && !graphic && ui->Enabled()) {
            graphic = static_cast<Graphic*>(ui);
            graphicKind = kind;
        }
        if ((kind & kCanvasGroup) && !group && ui->Enabled()) group = static_cast<CanvasGroup*>(ui);
        if ((kind & kLayoutGroup) && !layout && ui->Enabled()) layout = static_cast<LayoutGroup*>(ui);
        if ((kind & kSelectable) && !selectable) selectable = static_cast<Selectable*>(ui);
        if ((kind & kScrollRect) && !scroll && ui->Enabled()) scroll = static_cast<ScrollRect*>(ui);
    }

    Transform& t = go.transform();
    Rect rect;
    if (rt) {
        rect = rt->Resolve(parentRect);
        if (layout) {
            layout->Arrange(*rt, rect);
            // Arrange gets the rectangle's own transform and may resize it, so the result is
            // resolved again before the children use it.
            rect = rt->Resolve(parentRect);
        }
    } else {
        Vector3 p = t.LocalPosition();
        // The parent's rectangle seen from this object's origin: with x = -50 and a local position
        // of 20 it starts at -70, and the matrix adds the 20 back.
        rect = {parentRect.x - p.x, parentRect.y - p.y, parentRect.width, parentRect.height};
    }
    Vector3 lp = t.LocalPosition();
    Affine2D matrix = parentMatrix * Affine2D::FromTransform(lp.XY(), t.LocalRotation(), t.LocalScale());

    if (group) {
        // The state is this call's own copy, so siblings are unaffected. Alphas multiply, two
        // groups at 0.5 giving 0.25, while a flag switched off above cannot be switched on again
        // below.
        st.alpha *= group->Alpha();
        st.interactable = st.interactable && group->Interactable();
        st.blocksRaycasts = st.blocksRaycasts && group->BlocksRaycasts();
        st.fading = st.fading || group->IsFading();
    }
    // Comes after the group step so that the tint follows the inherited interactable flag.
    if (selectable) selectable->RefreshTint(st.interactable, anyGraphic);

    Node node;
    node.object = &go;
    node.rect = rt;
    node.graphic = graphic;
    node.graphicKind = graphicKind;
    node.matrix = matrix;
    node.local = rect;
    node.alpha = st.alpha;
    node.interactable = st.interactable;
    node.blocksRaycasts = st.blocksRaycasts;
    node.fading = st.fading;
    node.clip = st.clip;
    node.depth = depth;
    // Added before the children, so a parent is drawn beneath them and hit after them.
    _nodes.push_back(node);

    if (scroll) {
        // Clips are upright boxes in screen pixels, so a turned view clips to the bounds of its
        // corners: 100 x 100 at 45 degrees gives a box about 141 wide. The view's own node was
        // stored with the outer clip, so the new one affects only its children.
        Vector2 corners[4] = {matrix.Apply(rect.Min()), matrix.Apply({rect.x, rect.y + rect.height}),
                              matrix.Apply(rect.Max()), matrix.Apply({rect.x + rect.width, rect.y})};
        Rect box{corners[0].x, corners[0].y, 0, 0};
        float x1 = box.x, y1 = box.y;
        for (auto& p : corners) {
            box.x = std::min(box.x, p.x);
            box.y = std::min(box.y, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        box.width = x1 - box.x;
        box.height = y1 - box.y;
        // Cutting the box to the outer clip lets a node carry a single index however deeply views
        // are nested.
        if (st.clip >= 0) box = Rect::Intersect(box, _clips[static_cast<size_t>(st.clip)]);
        _clips.push_back(box);
        st.clip = static_cast<int>(_clips.size()) - 1;
    }

    for (Transform* child : t.Children()) Visit(child->GetGameObject(), matrix, rect, st, depth + 1);
}

bool Canvas::NodeContains(const Node& node, Vector2 p) const {
    // The clip is in screen space, so it is tested before the point is taken into local space.
    if (node.clip >= 0 && !_clips[static_cast<size_t>(node.clip)].Contains(p)) return false;
    Affine2D inverse;
    // A node scaled to zero has no inverse and cannot be hit.
    if (!node.matrix.Inverse(inverse)) return false;
    return node.local.Contains(inverse.Apply(p));
}

}  // namespace nk
