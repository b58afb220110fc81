/*
 * Opens an SDL window with an OpenGL 3.3 core context and draws its frames into frame buffers of
 * its own rather than straight into the window. BeginFrame brings those buffers to the current
 * size and sample count and binds them; Present resolves the samples, copies the image to the
 * window and swaps. The wanted size and samples are kept apart from those the buffers were made
 * with, so a change takes hold at the next BeginFrame. ReadPixels and SavePng work on the resolved
 * buffer, which still holds the last presented frame after the swap.
 */
#include "platform/window/GlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include "platform/log/Log.h"

std::unique_ptr<GlWindow> GlWindow::Open(const std::string& title, int width, int height, bool fullScreen,
                                         int display, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::unique_ptr<GlWindow> w(new GlWindow());
    // Without high-DPI drawing, window points are pixels, so mouse positions need no scaling.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // An index out of range falls back to the first display: with two displays, 2 and -1 both
    // become 0.
    if (display < 0 || display >= SDL_GetNumVideoDisplays()) display = 0;
    const int at = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    w->window_ = SDL_CreateWindow(title.c_str(), at, at, width, height, flags);
    if (!w->window_) {
        error = std::string("the window cannot be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        // Returning drops w, whose destructor closes the window and the video subsystem; the error
        // text has been copied by then.
        return nullptr;
    }
    // Frames are paced by the driver, not by waiting for the display.
    SDL_GL_SetSwapInterval(0);
    w->fullScreen_ = fullScreen;
    // The size is asked for rather than assumed: a full-screen desktop window takes the size of
    // the desktop, not the one passed in.
    w->UpdateSize();
    Log::Info("Window " + std::to_string(w->width_) + " x " + std::to_string(w->height_) + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " (" +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ")");
    return w;
}

// GL objects go first, while their context exists, then the context, then the window it belongs
// to. Without a context there are no GL objects to free.
GlWindow::~GlWindow() {
    if (context_) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
        if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
        if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

unsigned GlWindow::id() const { return SDL_GetWindowID(window_); }

// The mode is switched before the size is set, since the size applies to the windowed state; in
// full screen the width and height are ignored.
void GlWindow::SetMode(int width, int height, bool fullScreen) {
    if (fullScreen != fullScreen_) {
        SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        fullScreen_ = fullScreen;
    }
    if (!fullScreen) SDL_SetWindowSize(window_, width, height);
    UpdateSize();
}

// Stores 0 for no multisampling and otherwise at least 2. With a limit of 4, asking for 8 gives 4
// and asking for 1 gives 0; the second test catches a limit of 1 or less. The buffers follow at
// the next BeginFrame.
void GlWindow::SetSamples(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples_ = samples <= 1 ? 0 : std::min(samples, static_cast<int>(most));
    if (samples_ <= 1) samples_ = 0;
}

// Lists the modes of the display the window is on and skips those SDL cannot describe; an error
// gives a negative count and so an empty list.
std::vector<Resolution> GlWindow::resolutions() const {
    std::vector<Resolution> modes;
    const int display = this->display();
    const int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    // SDL lists the largest first.
    std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    return modes;
}

std::vector<Display> GlWindow::displays() const {
    std::vector<Display> out;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(i, &mode) == 0) out.push_back({mode.w, mode.h});
    }
    return out;
}

// SDL gives a negative index on failure, which becomes the first display.
int GlWindow::display() const { return std::max(SDL_GetWindowDisplayIndex(window_), 0); }

void GlWindow::UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // A frame buffer with a zero-sized attachment is not complete, so the size never drops below 1
    // x 1.
    if (width_ < 1) width_ = 1;
    if (height_ < 1) height_ = 1;
}

int GlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a rate of 0 when it does not know it, so that case also falls through to 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

float GlWindow::dpi() const {
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    return 96;
}

// The GL names are generated once and kept; a change only gives them new storage. The plain
// buffers are made even with multisampling, because the samples are resolved into them.
void GlWindow::MakeTarget() {
    if (fbo_ && targetWidth_ == width_ && targetHeight_ == height_ && targetSamples_ == samples_) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Window: the frame buffer of " + std::to_string(width_) + " x " + std::to_string(height_) +
                   " is not complete");
    if (samples_ > 0) {
        if (!msaaFbo_) {
            glGenFramebuffers(1, &msaaFbo_);
            glGenRenderbuffers(1, &msaaColor_);
            glGenRenderbuffers(1, &msaaDepth_);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Window: the frame buffer of " + std::to_string(samples_) +
                       " samples is not complete; one sample instead");
            // The drop to 0 is recorded as the buffers' sample count below, so BeginFrame binds
            // the plain buffer and later frames do not retry until SetSamples asks again.
            samples_ = 0;
        }
    }
    targetWidth_ = width_;
    targetHeight_ = height_;
    targetSamples_ = samples_;
    // New storage has undefined contents, so nothing can be read back until the next Present.
    drawn_ = false;
}

void GlWindow::BeginFrame() {
    MakeTarget();
    // Bound on every frame, because Present leaves the window's own frame buffer bound and
    // MakeTarget may return early.
    glBindFramebuffer(GL_FRAMEBUFFER, targetSamples_ > 0 ? msaaFbo_ : fbo_);
    glViewport(0, 0, width_, height_);
}

void GlWindow::Present() {
    // Resolving is a step of its own because a multisampled blit cannot scale: both rectangles
    // must have the same size.
    if (targetSamples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
        glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, targetWidth_, targetHeight_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The source is the size drawn at and the destination the window's current one. If UpdateSize
    // ran since BeginFrame and the window went from 800 to 1000 wide, the image is stretched for
    // that frame.
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
    drawn_ = true;
}

// Returns RGBA rows from the top, or nothing when no frame was presented since the buffers were
// last made. Reads the resolved buffer, since the window's back buffer is undefined after a swap.
std::vector<std::uint8_t> GlWindow::ReadPixels() const {
    if (!drawn_ || !fbo_) return {};
    const size_t row = size_t(targetWidth_) * 4;
    std::vector<std::uint8_t> bottomUp(row * size_t(targetHeight_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, targetWidth_, targetHeight_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL gives the bottom row first, so the rows are turned over: with a height of 3, output row 0
    // comes from row 2.
    for (int y = 0; y < targetHeight_; ++y)
        std::copy_n(bottomUp.data() + size_t(targetHeight_ - 1 - y) * row, row, topDown.data() + size_t(y) * row);
    return topDown;
}

bool GlWindow::SavePng(const std::string& path, std::string& error) const {
    std::vector<std::uint8_t> pixels = ReadPixels();
    if (pixels.empty()) {
        error = "nothing has been drawn yet";
        return false;
    }
    // The window's image is opaque: alpha is what the blending left, not a mask.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // The sizes are the buffers' and not the window's, to match what ReadPixels returned; the last
    // argument is the length of a row in bytes.
    if (!stbi_write_png(path.c_str(), targetWidth_, targetHeight_, 4, pixels.data(), targetWidth_ * 4)) {
        error = "the file cannot be written";
        return false;
    }
    return true;
}
