/*
 * Declares the window that shows the talents night by night in a scrolling column. It is wired
 * through InjectFrom or Construct, then Run fills it once. The accessors hand out raw pointers
 * read from Refs, so callers must allow for null.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class IAdapterAnalyticsService;
class IStatsService;
class ITalentService;
class IUIFactoryService;
class RectTransform;
class ScrollRect;
class TalentNightInWindow;
class Text;
class WindowBase;

// The talent tree: one block per night, the last night at the top, opened scrolled to night 1.
class TalentWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "TalentWindow";
    // The space between two blocks; half of it is left above the first and below the last.
    static constexpr float BlockGap = 40;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IUIFactoryService> uiFactoryService, std::shared_ptr<ITalentService> talentService,
                   std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService);
    // Call after the services are set; once it has filled the window, further calls do nothing.
    void Run();

    WindowBase* GetWindowBase() const { return _windowBase.Get(); }
    ScrollRect* Scroll() const { return _scrollRect.Get(); }
    RectTransform* Content() const { return _content.Get(); }
    // Top to bottom.
    std::vector<TalentNightInWindow*> Blocks() const;
    Text* RubiesText() const { return _rubiesText.Get(); }

private:
    // Must run again if blocks are added, removed or change height, since nothing else places
    // them.
    void StackBlocks();
    void UpdateRubies();

    Ref<RectTransform> _content;
    Ref<ScrollRect> _scrollRect;
    Ref<WindowBase> _windowBase;
    Ref<Text> _rubiesText;
    // Keeps a second Run from doubling the blocks and the rubies subscription.
    bool _ran = false;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<ITalentService> _talentService;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
    std::shared_ptr<IStatsService> _statsService;  // the rubies held, shown in the corner
    static const TemplateRegistration _template;
};

}  // namespace nk
