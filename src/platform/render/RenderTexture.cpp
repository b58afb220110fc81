/*
 * Holds a target's size and a created flag, plus two process-wide slots: the active target and the
 * installed pixel reader. Create and Release only move the flag, while ReadPixels hands its work
 * to the reader.
 */
#include "platform/render/RenderTexture.h"

#include <string>

#include "platform/log/Log.h"

namespace {
RenderTexture::PixelReader& Reader() {
    static RenderTexture::PixelReader reader;
    return reader;
}
std::shared_ptr<RenderTexture>& Active() {
    static std::shared_ptr<RenderTexture> active;
    return active;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(width, height), depth_(depth), format_(format) {}

bool RenderTexture::Create() {
    if (width_ < 1 || height_ < 1) {
        Log::Error("RenderTexture::Create: invalid size " + std::to_string(width_) + " x " +
                   std::to_string(height_));
        return false;
    }
    created_ = true;
    return true;
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return Active(); }
// The slot shares ownership, so the active target stays alive until another target or none is set.
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
    Active() = std::move(target);
}

void RenderTexture::SetPixelReader(PixelReader reader) { Reader() = std::move(reader); }

bool RenderTexture::ReadPixels(RenderTexture* target, int x, int y, int w, int h, std::vector<Color32>& out) {
    // The reader is tested first because calling an empty std::function throws; it then receives
    // only rectangles at least 1 x 1 in size.
    return Reader() && w > 0 && h > 0 && Reader()(target, x, y, w, h, out);
}
