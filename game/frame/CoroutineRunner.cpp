/*
 * Keeps the runner's object across scene loads and registers the template that builds it on a root
 * object.
 */
#include "game/frame/CoroutineRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace nk {

void CoroutineRunner::Awake() {
    DontDestroyOnLoad(&gameObject());
}

static const TemplateRegistration registration{
    CoroutineRunner::TemplatePath, [](GameObject& root) { root.AddComponent<CoroutineRunner>(); }};

}  // namespace nk
