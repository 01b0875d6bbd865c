#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace nk {

class GameObject;

// Position (x, y and the z order), rotation about z in degrees and scale, relative to the parent.
class alignas(64) Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    Vector2 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector2 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vector2{scale, scale}); }

    // A root's answers are inline: physics asks them of every mover each step.
    Vector3 Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }
    void SetPosition(Vector3 position);
    void SetPosition(Vector2 position) { SetPosition(Vector3{position, Position().z}); }
    float Rotation() const;
    void SetRotation(float degrees);
    Vector2 LossyScale() const { return _parent ? ParentScaled() : _localScale; }

    // Maps a point between this transform's space and the world.
    Vector3 TransformPoint(Vector3 local) const {
        if (_parent || _localRotation != 0) return TransformPointTurned(local);
        return {_localPosition.x + local.x * _localScale.x, _localPosition.y + local.y * _localScale.y,
                _localPosition.z + local.z};
    }
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    // Finds a descendant by a path of names joined by "/".
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& ancestor) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    // Moves on whenever this transform's place in the world may have changed: its own or an
    // ancestor's position, rotation or scale, or its parent. Equal values mean the same place,
    // so a cache of anything derived from it (a collider's world shape) stays good.
    uint32_t WorldVersion() const { return _worldVersion; }

private:
    friend class GameObject;
    friend class Engine;
    std::vector<Transform*>& SiblingList() const;
    // This transform and every descendant have moved.
    void Moved();
    Vector2 ParentScaled() const;
    Vector3 TransformPointTurned(Vector3 local) const;

    // What a world position and a version check read comes first, in one cache line.
    Transform* _parent = nullptr;
    Vector3 _localPosition;
    float _localRotation = 0;
    Vector2 _localScale{1, 1};
    uint32_t _worldVersion = 0;
    GameObject* _owner;
    std::vector<Transform*> _children;
};

}  // namespace nk
