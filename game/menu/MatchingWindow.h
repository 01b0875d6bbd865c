#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Subscription.h"

namespace nk {

class Button;
class ISceneLoaderService;
class Transform;

// The lobby before a night: the player among the generated opponents, and a ready button that
// wakes up after a few seconds and loads the chosen night.
class MatchingWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "MathingWindow";
    static constexpr double ReadyDelaySeconds = 3.0;
    static constexpr int TitleTextId = 241;
    static constexpr int ReadyTextId = 242;

    // Where the factory puts the opponents' icons.
    Transform* ParentBossIcons = nullptr;
    Transform* ParentSurvivalistIcons = nullptr;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ISceneLoaderService> sceneLoaderService);
    void Start() override;
    void OnDestroy() override;
    void OnClickButtonReady();

    Button* ButtonReady() const { return _buttonReady.Get(); }

private:
    Ref<Button> _buttonReady;
    bool _loading = false;
    Subscription _readyTimer;
    std::shared_ptr<ISceneLoaderService> _sceneLoaderService;
    static const TemplateRegistration _template;
};

}  // namespace nk
