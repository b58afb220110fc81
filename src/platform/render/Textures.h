#pragma once
// Textures from content under the assets folder, loaded once per file and shared
// afterwards: "<path>.png" decoded into a CPU-side Texture2D (RGBA32, rows flipped so that
// row 0 is the image's bottom), else "<path>.texruns", a mostly blank red-green map read
// as it is stored into an RG16 one. A small class of statics, used on the game thread.
#include <memory>
#include <string>
#include <string_view>

class Texture2D;

class Textures {
public:
    // None without a log line when there is no such file; none with an error for a file
    // that this loader cannot read in its form. Failures are not cached.
    static std::shared_ptr<Texture2D> Load(std::string_view path);
};

// Content names textures by resource path (see TypeBuilder.h).
template <class T> struct ContentLoader;
template <> struct ContentLoader<Texture2D> {
    static std::shared_ptr<Texture2D> Load(const std::string& path) { return Textures::Load(path); }
};
