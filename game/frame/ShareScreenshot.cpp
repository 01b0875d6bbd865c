/*
 * Captures the screen a frame after the request, writes it as a PNG to the temporary directory and
 * passes the file to the share sheet.
 */
#include "game/frame/ShareScreenshot.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/ShareSheet.h"

namespace nk {

void ShareScreenshot::Share() {
    StartCoroutine(CaptureAndShare());
}

Routine ShareScreenshot::CaptureAndShare() {
    // The frame is fully drawn by the next one.
    auto drawn = NextFrame();
    co_await drawn;
    const auto path = Platform::TempDir() / FileName;
    std::string error;
    // A failed write is logged and ends the routine before the share sheet opens.
    if (!ScreenCapture::WritePng(ScreenCapture::Capture(), path, error)) {
        Log::Error("Share: " + error);
        co_return;
    }
    ShareSheet::Share(path, Subject, Text);
}

}  // namespace nk
