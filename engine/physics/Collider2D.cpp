/*
 * Joins a collider to the physics world current when it is enabled; shape changes and touch
 * queries then go to that same world.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

#include "engine/physics/Physics2D.h"
#include "engine/world/EngineLocal.h"

namespace nk {
namespace {
uint64_t g_nextSerial = 1;
}

Collider2D::Collider2D() : _serial(g_nextSerial++) {}

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    Physics2D::Current().Register(this);
}

void Collider2D::OnDisable() {
    // Null if the world was destroyed first, as its destructor clears this pointer.
    if (_world) _world->Unregister(this);
}

void Collider2D::ShapeChanged() {
    if (_world) _world->ShapeChanged(this);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return _world && _world->AreTouching(*this, other);
}

}  // namespace nk
