/*
 * Forwards a capture request to the one installed capturer and logs the reason when it fails.
 */
#include "platform/render/ScreenCapture.h"

#include "platform/core/TestResets.h"
#include "platform/log/Log.h"

namespace {

ScreenCapture::Capturer& Current() {
    static ScreenCapture::Capturer capturer;
    return capturer;
}

}  // namespace

void ScreenCapture::SetCapturer(Capturer capturer) { Current() = std::move(capturer); }

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    // The reason logged when no capturer is installed; one that fails without setting `error`
    // leaves this text too.
    std::string error = "no screen to capture";
    if (Current() && Current()(path, error)) return true;
    Log::Error("Screenshot " + path + ": " + error);
    return false;
}

void ScreenCapture::ResetForTests() { Current() = nullptr; }

REGISTER_TEST_RESET(ScreenCapture)
