#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context, and the image the
// renderer drew last, kept in a frame buffer of the window's size so it can be read at any
// time (screenshots). One per process, owned by the windowed driver; game thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Resolution.h"
#include "platform/render/Screen.h"

struct SDL_Window;

class GlWindow {
public:
    // Opens the window (SDL's video and the GL context with it) on a display (0-based; the
    // first when there is no such display). None, with the reason in `error`, when there is
    // no display or no OpenGL 3.3.
    static std::unique_ptr<GlWindow> Open(const std::string& title, int width, int height, bool fullScreen,
                                          int display, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // The drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    bool fullScreen() const { return fullScreen_; }
    // Resizes the window or switches it to (desktop) full screen.
    void SetMode(int width, int height, bool fullScreen);
    // Samples per pixel of the drawn image (0 or 1: one); above the driver's maximum, its
    // maximum. Takes effect at the next frame.
    void SetSamples(int samples);
    int samples() const { return samples_; }
    // The modes of the window's display in ascending order (size, then refresh rate), and
    // every display's native size.
    std::vector<Resolution> resolutions() const;
    std::vector<Display> displays() const;
    // The display the window is on (0-based).
    int display() const;
    // Follows a size the window system gave the window.
    void UpdateSize();
    unsigned id() const;
    // The display's refresh rate in Hz (60 when SDL cannot tell) and its dots per inch.
    int refreshRate() const;
    float dpi() const;

    // Binds the frame buffer the scene is drawn into, sized to the window.
    void BeginFrame();
    // Copies the drawn image to the window and shows it.
    void Present();
    // The last drawn image, RGBA, rows from the top; empty before the first frame.
    std::vector<std::uint8_t> ReadPixels() const;
    // Writes the last drawn image as PNG; false with the reason when it cannot.
    bool SavePng(const std::string& path, std::string& error) const;

private:
    GlWindow() = default;
    void MakeTarget();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool fullScreen_ = false;
    // The image read back (one sample per pixel) and, with several samples, the one drawn
    // into and resolved into it at Present.
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    int samples_ = 0, targetSamples_ = 0;
    bool drawn_ = false;
};
