/*
 * Keeps a tree of 2D transforms with a z offset, and derives world values by walking up the
 * parents. The setters store local values and call Moved, which raises the version of the whole
 * subtree so that cached world data can be seen as stale. Setting a world value converts it to the
 * parent's space first. SetParent also keeps sibling lists, scene ids, pending destruction and
 * active state in step with the tree.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace nk {
namespace {
// Positive degrees turn counterclockwise with y up: (1, 0) by 90 gives (0, 1), within rounding.
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Bit for bit, so a sign of zero or a NaN that changes still counts as a move.
template <typename T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Costs a visit to each descendant, which is why the setters return early on an unchanged value.
void Transform::Moved() {
    ++_worldVersion;
    for (Transform* child : _children) child->Moved();
}

void Transform::SetLocalPosition(Vector3 position) {
    if (Same(position, _localPosition)) return;
    _localPosition = position;
    Moved();
}

void Transform::SetLocalRotation(float degrees) {
    if (Same(degrees, _localRotation)) return;
    _localRotation = degrees;
    Moved();
}

void Transform::SetLocalScale(Vector2 scale) {
    if (Same(scale, _localScale)) return;
    _localScale = scale;
    Moved();
}

// Scale, then rotation, then offset, then the parent's own mapping. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and then (5, 2). z is only offset.
Vector3 Transform::TransformPointTurned(Vector3 p) const {
    Vector2 scaled{p.x * _localScale.x, p.y * _localScale.y};
    Vector2 rotated = Rotate(scaled, _localRotation);
    Vector3 inParent{_localPosition.x + rotated.x, _localPosition.y + rotated.y, _localPosition.z + p.z};
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in the opposite order, outermost ancestor first: (5, 2) in the example
// there goes back to (0, 2), (2, 0) and (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    Vector2 d = Rotate({inParent.x - _localPosition.x, inParent.y - _localPosition.y}, -_localRotation);
    // A zero scale has no inverse; the tiny divisor avoids dividing by zero but gives very large
    // coordinates.
    float sx = _localScale.x != 0 ? _localScale.x : 1e-9f;
    float sy = _localScale.y != 0 ? _localScale.y : 1e-9f;
    return {d.x / sx, d.y / sy, inParent.z - _localPosition.z};
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

// A plain sum that is not wrapped to a full turn: 300 under a parent at 100 reads as 400.
float Transform::Rotation() const { return _parent ? _parent->Rotation() + _localRotation : _localRotation; }

void Transform::SetRotation(float degrees) { SetLocalRotation(_parent ? degrees - _parent->Rotation() : degrees); }

// Needs a parent; LossyScale checks that before calling. Scales multiply per axis, and rotation
// between the levels is ignored.
Vector2 Transform::ParentScaled() const {
    Vector2 p = _parent->LossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y};
}

std::vector<Transform*>& Transform::SiblingList() const {
    if (_parent) return _parent->_children;
    return _owner->_engine->RootList(_owner->_sceneId);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // itself as a parent.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a loop
    Vector3 worldPosition = Position();
    float worldRotation = Rotation();
    Vector2 worldScale = LossyScale();

    // SiblingList depends on _parent and, for a root, on the scene id. The removal must come
    // before both change, and the push_back below after both.
    std::erase(SiblingList(), this);
    _parent = parent;
    Engine& engine = *_owner->_engine;
    // Under a parent, its scene applies. A detached object joins the active scene, unless its
    // scene id is 0, which it keeps.
    int sceneId = parent ? parent->_owner->_sceneId : (_owner->_sceneId == 0 ? 0 : engine.ActiveSceneId());
    std::vector<GameObject*> stack{_owner};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_sceneId = sceneId;
        for (Transform* child : g->_transform._children) stack.push_back(child->_owner);
    }
    SiblingList().push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector2 ps = parent ? parent->LossyScale() : Vector2{1, 1};
        // World scale 3 under a parent scaled 2 gives local 1.5. Where the parent's scale is 0 the
        // world value is stored as it is.
        _localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
    }
    // Needed even after the setters above: _localScale was written directly, and with
    // worldPositionStays false no setter ran at all.
    Moved();
    // A dying object takes what is put under it down with it.
    if (parent && parent->_owner->_destroyPending && !_owner->_destroyPending) engine.MarkDestroyPending(_owner);
    bool parentActive = !parent || parent->_owner->ActiveInHierarchy();
    bool shouldBeActive = parentActive && _owner->ActiveSelf();
    // The engine is told only when the move changes the effective state, as when an active object
    // goes under an inactive parent.
    if (shouldBeActive != _owner->ActiveInHierarchy()) {
        if (shouldBeActive) {
            engine.OnBecameActive(_owner);
        } else {
            engine.OnBecameInactive(_owner);
        }
    }
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // Takes the first live child of that name and never backtracks: if two are called "a" and
        // only the second has a "b", "a/b" finds nothing.
        for (Transform* child : current->_children) {
            if (child->_owner->Name() == part && !child->_owner->IsDestroyPending()) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

int Transform::SiblingIndex() const {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    std::erase(list, this);
    // The list no longer holds this transform, so among four siblings the largest index is 3.
    // SetAsLastSibling passes a huge index and relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

}  // namespace nk
