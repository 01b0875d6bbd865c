#include "engine/physics/Collider2D.h"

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
    if (auto* world = EngineLocal<Physics2D>::FindCurrent()) world->Unregister(this);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    auto* world = EngineLocal<Physics2D>::FindCurrent();
    return world && world->AreTouching(*this, other);
}

}  // namespace nk
