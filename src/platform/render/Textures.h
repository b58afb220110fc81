#pragma once
// Pictures of content as textures: "<path>.png" under the assets folder decoded with stb
// into a Texture2D (RGBA, rows from the bottom, handed to the renderer), loaded once per
// file and shared afterwards. A small class of statics, used on the game thread.
#include <memory>
#include <string_view>

class Texture2D;

class Textures {
public:
    // The texture named after the path's last part; none (logged) when the file is
    // missing or is not a PNG picture. Failures are not cached.
    static std::shared_ptr<Texture2D> Load(std::string_view resourcePath);
};
