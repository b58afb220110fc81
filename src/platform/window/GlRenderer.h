#pragma once
// Draws the scene as the engine's render records describe it: every enabled camera in
// depth order (those that draw into a texture first), into its viewport, cleared as it asks (the sky for a perspective camera
// that clears to its skybox), with the renderers of the layers it sees; meshes with their
// materials (per-renderer instances and shared ones) and the shader globals, lit by the
// scene's directional light and ambient light; text meshes from the glyph atlas. Opaque
// parts that share a material (or copies of it with the same values) are merged into one draw; blended ones are drawn after them
// (neighbours in their order that share a material merged likewise),
// back to front; last, what the GUI passes drew over the screen (ScreenOverlay). Owned by the windowed driver; game thread only, the window's context
// current.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/window/GlMeshes.h"
#include "platform/window/GlParts.h"
#include "platform/window/GlShaders.h"
#include "platform/window/GlTextures.h"
#include "platform/window/GlyphAtlas.h"

class Camera;
class Cubemap;
class RenderTexture;
struct Color32;
class Material;
class Mesh;
class TextMesh;
class GlProgram;
class ParticleSystem;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    // Loads the shaders; false (logged) when they cannot be used.
    bool Init();
    // Draws a frame into the bound target of that size (the screen's size).
    void Draw(int width, int height);
    // Draws what the camera sees from its position into the faces of the cube that the
    // mask names (bit n = face n: +X, -X, +Y, -Y, +Z, -Z) and reads their texels back,
    // with this frame's light; the bound target is kept.
    void RenderCube(Camera& camera, Cubemap& cube, int faceMask);
    // Draws the camera into its target texture now; the bound target is kept.
    void RenderTarget(Camera& camera);
    // Reads a rectangle of a target's pixels (none: of the bound frame buffer), rows from
    // the bottom; false for a target never drawn into.
    bool ReadPixels(RenderTexture* target, int x, int y, int w, int h, std::vector<Color32>& out);

    // What the last frame took: draw calls, the renderers drawn (one mesh part or text
    // each, summed over the cameras) and the triangles.
    struct Stats {
        int drawCalls = 0;
        int renderers = 0;
        long long triangles = 0;
        // With the trace on: what each draw call drew (shader, material, mesh, parts).
        std::vector<std::string> draws;
        // With the trace on: the triangles of each of those draws.
        std::vector<long long> drawTriangles;
    };
    const Stats& stats() const { return stats_; }
    void SetTraceDraws(bool on) { traceDraws_ = on; }
    int meshesOnCard() const { return meshes_.count(); }
    // The runs of merged parts kept on the card, and how many were made so far.
    int runsOnCard() const { return runs_.count(); }
    long long runsMade() const { return runs_.made(); }

private:
    struct Item;
    void DrawCamera(Camera& camera, int width, int height);
    // Clears as the camera asks and draws what it sees with the view and projection set.
    void DrawView(Camera& camera);
    // What the camera sees of the enabled renderers: every part that is in its view (a
    // mesh whose box is wholly outside the view is left out).
    void Collect(Camera& camera, std::vector<Item>& items);
    // Whether any of the mesh's box under `objectToClip` falls in the view.
    bool InView(const Matrix4x4& objectToClip, const std::shared_ptr<Mesh>& mesh);
    void DrawItems(std::vector<Item>& items, size_t begin, size_t end);
    // The live particles of the emitters the camera sees, as camera-facing quads: one draw
    // for all the emitters that share a material.
    void DrawParticles(Camera& camera);
    void DrawBatch(const std::vector<Item>& items, size_t begin, size_t end);
    void DrawText(const Item& item);
    void Trace(const Item& item, int parts);
    // With the trace on, lists a draw and the triangles drawn since the last one listed.
    void TraceDraw(std::string what);
    // The screen overlay's fills and labels, in screen pixels over everything drawn.
    void DrawOverlay(int width, int height);
    void StreamOverlayLabel(const ScreenOverlay::Label& label);
    // Appends a quad to the stream, corners (x0, y0) and (x1, y1) at depth z, in one colour.
    void StreamQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& color,
                    float z = 0);
    // Draws the streamed vertices and indices with the current shader.
    void DrawStream();
    void Use(GlProgram* program);
    // The first material of this frame that draws like this one (the copies a renderer
    // makes of a shared material mostly do), so that their parts are drawn together.
    const Material* Canonical(const Material* material);
    void ApplyMaterial(GlProgram& program, const Material* material, unsigned mainTexture = 0);

    GlShaders shaders_;
    GlMeshes meshes_;
    GlParts runs_;
    GlTextures textures_;
    GlyphAtlas atlas_;
    // The buffer merged draws and text are streamed through.
    unsigned streamVao_ = 0, streamVbo_ = 0, streamEbo_ = 0, emptyVao_ = 0;
    std::vector<GlMeshes::Vertex> streamVertices_;
    std::vector<unsigned> streamIndices_;

    // The camera being drawn.
    Matrix4x4 view_, projection_;
    float cameraPosition_[3] = {0, 0, 0};
    float lightDirection_[3] = {0, 1, 0};
    float lightColor_[3] = {0, 0, 0};
    float ambient_[3] = {0.2f, 0.2f, 0.2f};
    GlProgram* current_ = nullptr;
    // The view mirrors (the cube's faces): front faces wind the other way.
    bool mirrored_ = false;
    std::unordered_map<size_t, std::vector<const Material*>> canonical_;
    std::unordered_map<const Material*, const Material*> canonicalOf_;  // this view's answers
    // Lists filled again every frame, kept for their room.
    std::vector<Item> items_;
    std::vector<GlParts::Part> parts_;
    std::vector<Camera*> cameras_;
    std::vector<std::pair<const Material*, ParticleSystem*>> emitters_;
    std::vector<char> cubeBound_;  // per uniform of the program being set: a cube bound there
    Stats stats_;
    bool traceDraws_ = false;
};
