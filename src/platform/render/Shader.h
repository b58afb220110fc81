#pragma once
// A shader by name, and the renderer's global shader values: floats, vectors (colours
// too) and textures that every material sees. Headless there is no shader catalogue, so a
// shader is a name record. The globals are static state owned by this class; game thread.
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector4.h"

class Texture;

class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // Any non-empty name is found (there is no catalogue to miss it in); an empty name
    // logs an error and gives none. The same name gives the same record.
    static std::shared_ptr<Shader> Find(std::string_view name);

    // Ints are stored as floats and colours as vectors (x, y, z, w = r, g, b, a), as the
    // engine keeps them, so SetGlobalInt then GetGlobalFloat reads the value back. A
    // global never set reads as 0, (0, 0, 0, 0) or none.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalInt(std::string_view name, int value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value);
    static float GetGlobalFloat(std::string_view name);
    static int GetGlobalInt(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);

private:
    std::string name_;
};
