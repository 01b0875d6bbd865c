#include "engine/core/Core.h"

namespace nk {
namespace {

const SceneRegistration menuScene{"Menu", [] { GameObject::Create("Menu"); }};

}  // namespace
}  // namespace nk
