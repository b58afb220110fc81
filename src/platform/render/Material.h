#pragma once
// A material asset: a shader name and the named values the shader reads (floats, colours
// and vectors, textures with their scale and offset), its render queue and keywords.
// Shared by std::shared_ptr between renderers; a renderer that needs its own copy makes
// one (see Renderer::material). Headless nothing is drawn: the values are a record.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"

class Texture;

class Material {
public:
    explicit Material(std::string shaderName);
    // A copy of every value (the engine's `new Material(other)`), name included.
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shaderName) { shader_ = std::move(shaderName); }

    // Properties by name. Without a shader catalogue, a material has exactly the
    // properties that were set on it (by code or by its content file). The last Set
    // decides the kind: ints are stored as floats and colours as vectors (x, y, z, w =
    // r, g, b, a), as the engine keeps them. A Get of a property the material lacks (or of
    // another kind) reads as 0, (0, 0, 0, 0), none, scale (1, 1) or offset (0, 0), without
    // a log line: HasProperty is there to ask.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    Vector4 GetVector(std::string_view name) const;
    // A texture property keeps its texture (possibly none), scale and offset.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", texture); }

    // 2000 (the geometry queue) unless set; -1 goes back to the shader's queue, which
    // headless is always 2000. Other values are clamped to 0..5000.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue);

    // Whether the two draw alike: the same shader, render queue, keywords and property
    // values (textures by identity). The name does not count. ValueHash is equal for
    // materials that draw alike, so that a renderer can group their copies.
    bool SameValues(const Material& other) const;
    size_t ValueHash() const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

private:
    enum class Kind { Float, Vector, Texture };
    struct Property {
        Kind kind = Kind::Float;
        float number = 0;
        Vector4 vector;
        std::shared_ptr<Texture> texture;
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
    };
    Property& Slot(std::string_view name, Kind kind);
    const Property* Find(std::string_view name, Kind kind) const;

    std::string name_;
    std::string shader_;
    std::map<std::string, Property, std::less<>> properties_;
    std::set<std::string, std::less<>> keywords_;
    int renderQueue_ = 2000;
};
