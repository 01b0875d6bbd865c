#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class GameObject;
class IAdapterAnalyticsService;
class IUIFactoryService;
class ReviewWindow;
class WindowBase;

// One star of the rating; its number is its place in the row, from 0.
class Star final : public Component {
public:
    void Run(ReviewWindow& reviewWindow);
    void OnClickStar();
    void Fill();

    int Number() const { return _number; }
    bool IsFilled() const;

private:
    friend class ReviewWindow;
    int _number = 0;
    Ref<GameObject> _fillStar;
    Ref<Button> _button;
    Ref<ReviewWindow> _reviewWindow;
    bool _bound = false;
};

// The star rating asked for after the first win: four or five stars lead to the store page, fewer
// to the feedback window.
class ReviewWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "ReviewWindow";
    static constexpr int TitleTextId = 174;
    static constexpr int CountStars = 5;
    static constexpr const char* UrlGameKey = "storePageUrl";

    Event<int> ClickedStarNumber_n;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Run();
    void OnClickedStar(int numberStar);

    const std::vector<Ref<Star>>& Stars() const { return _stars; }
    WindowBase* GetWindowBase() const { return _windowBase.Get(); }
    static std::string UrlGame();

private:
    std::vector<Ref<Star>> _stars;
    Ref<WindowBase> _windowBase;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    bool _answered = false;
    bool _running = false;
    static const TemplateRegistration _template;
};

}  // namespace nk
