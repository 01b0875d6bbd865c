#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class ICloudBalanceService;
class Image;
class Text;

// The panel shown while the balance tables download: a picture, a title, and a bar with the
// percent done as "N/100", following the download's progress.
class LoadingBalancePanel final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/LoadingBalancePanel";
    static constexpr int kTextTitle = 278;
    static constexpr int kTextAbout = 279;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ICloudBalanceService> cloudBalanceService);

    // fill = percent / 100; the label reads the number followed by "/100".
    void SetValue(int percent);
    int Value() const { return _percent; }

    void OnDestroy() override;

private:
    static const TemplateRegistration _template;

    Ref<Image> _progressFill;
    Ref<Text> _progressText;
    Subscription _progress;
    int _percent = 0;
};

}  // namespace nk
