#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class IAdapterAnalyticsService;
class Image;
struct CapturedImage;

// Shows a memon's picture and shares it: saved as a PNG in the data folder and handed to the share
// sheet. It stays open for more sends; the player closes it.
class SendMemonWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "SendMemomWindow";
    static constexpr const char* FileName = "shared_image.png";
    static constexpr int ShareTextId = 186;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IAdapterAnalyticsService> analyticsService);
    void Run(const std::string& imageSprite);
    // False with a logged error when the picture could not be written.
    bool Send();
    static std::filesystem::path SharedFile();
    // The picture as drawn on the screen: the part of a capture that the image covers.
    CapturedImage Picture() const;

    Ref<Image> _imageMemon;
    Ref<Button> _buttonSend;

private:
    static const TemplateRegistration _template;
    std::shared_ptr<IAdapterAnalyticsService> _analyticsService;
};

}  // namespace nk
