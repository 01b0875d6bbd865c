/*
 * Shows a memon's picture and shares it as a PNG through the platform's share sheet. Run sets the
 * sprite; a tap on the button calls Send, which cuts the picture out of a screen capture, writes
 * it to a fixed file, reports the share and then opens the sheet. The picture is taken from what
 * is drawn at that moment, so the window has to be visible when Send runs; otherwise a plain card
 * is used.
 */
#include "game/memons/SendMemonWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/ShareSheet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/memons/factory/FactoryDialog.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/ui/UIBuilder.h"

namespace nk {
namespace {
constexpr int kFallbackSize = 256;
constexpr Color kFallback = Color::Rgb(43, 36, 66);
}  // namespace

const TemplateRegistration SendMemonWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& window = root.AddComponent<SendMemonWindow>();
        GameObject& panel = FactoryDialog::Build(root, window, {860, 960}, ShareTextId);
        window._imageMemon = FactoryDialog::Picture(panel, "ImageMemon", {0, 90}, 440);
        auto& send = UIBuilder::TextButton(panel, "ButtonSend", "", ShareTextId, {0, -350}, {420, 130});
        Ref<SendMemonWindow> self(window);
        window.AddSubscription(send.OnClick.Subscribe([self] {
            // A tap while the dialog is closing is ignored, since the capture would then show a
            // window on its way out.
            if (SendMemonWindow* w = self.Get(); w && !FactoryDialog::Closing(*w)) w->Send();
        }));
        window._buttonSend = send;
    }};

void SendMemonWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IAdapterAnalyticsService>());
}

void SendMemonWindow::Construct(std::shared_ptr<IAdapterAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void SendMemonWindow::Run(const std::string& imageSprite) {
    if (Image* image = _imageMemon.Get()) image->SetSprite(imageSprite);
}

// The name is fixed, so one file in the data folder serves all shares.
std::filesystem::path SendMemonWindow::SharedFile() {
    return Platform::DataDir() / FileName;
}

CapturedImage SendMemonWindow::Picture() const {
    CapturedImage picture;
    // This captures the whole screen, so anything drawn over the picture ends up in the cut-out
    // too.
    const CapturedImage screen = ScreenCapture::Capture();
    const Image* image = _imageMemon.Get();
    const RectTransform* rect = image ? image->gameObject().GetComponent<RectTransform>() : nullptr;
    // The buffer must hold exactly four bytes for each pixel; the row copies below rely on that to
    // stay inside it.
    if (rect && screen.width > 0 && screen.height > 0 &&
        screen.rgba.size() == static_cast<size_t>(screen.width) * static_cast<size_t>(screen.height) * 4) {
        // Screen points start at the lower left; the capture's rows run top to bottom.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (Vector2 corner : rect->WorldCorners()) {
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
            minY = std::min(minY, corner.y);
            maxY = std::max(maxY, corner.y);
        }
        // Edges are rounded outwards to whole pixels and clamped to the screen: 10.4 to 50.2 gives
        // columns 10 up to but not including 51, a width of 41.
        const int x0 = std::clamp(static_cast<int>(std::floor(minX)), 0, screen.width);
        const int x1 = std::clamp(static_cast<int>(std::ceil(maxX)), 0, screen.width);
        // Turns the vertical axis over: on a screen 1000 high, a picture from y 299.5 to 700.5
        // gives rows 299 up to but not including 701.
        const int top = std::clamp(screen.height - static_cast<int>(std::ceil(maxY)), 0, screen.height);
        const int bottom = std::clamp(screen.height - static_cast<int>(std::floor(minY)), 0, screen.height);
        // Fails when the picture lies wholly off the screen, and the plain card below is used
        // instead.
        if (x1 > x0 && bottom > top) {
            picture.width = x1 - x0;
            picture.height = bottom - top;
            picture.rgba.reserve(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
            for (int y = top; y < bottom; ++y) {
                // Row y starts y full rows down and x0 pixels in, times four bytes. The cast comes
                // first so the product is not computed in int.
                const auto row = screen.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * screen.width + x0) * 4;
                picture.rgba.insert(picture.rgba.end(), row, row + static_cast<std::ptrdiff_t>(picture.width) * 4);
            }
            return picture;
        }
    }
    // Nothing drawn to read (no screen): a plain card, so the share still carries a picture.
    picture.width = picture.height = kFallbackSize;
    picture.rgba.resize(static_cast<size_t>(kFallbackSize) * kFallbackSize * 4);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        // Colour parts are scaled from 0..1 to bytes, and the cast drops any fraction.
        picture.rgba[i] = static_cast<uint8_t>(kFallback.r * 255);
        picture.rgba[i + 1] = static_cast<uint8_t>(kFallback.g * 255);
        picture.rgba[i + 2] = static_cast<uint8_t>(kFallback.b * 255);
        picture.rgba[i + 3] = 255;
    }
    return picture;
}

// False means the file could not be written, and then nothing is reported or shared. True means
// the share sheet was called, not that the player sent anything.
bool SendMemonWindow::Send() {
    std::string error;
    const auto file = SharedFile();
    // Written afresh on every send, replacing the last one.
    if (!ScreenCapture::WritePng(Picture(), file, error)) {
        Log::Error("Share: " + error);
        return false;
    }
    if (_analyticsService) _analyticsService->SendShareMemon();
    ShareSheet::Share(file, "", "");
    return true;
}

}  // namespace nk
