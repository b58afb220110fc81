/*
 * Draws a frame from the enabled cameras, lights, renderers and particle systems, then the screen
 * overlay on top. Draw reads the light once and runs DrawCamera for each camera, which sets the
 * viewport and matrices and hands over to DrawView; RenderCube and RenderTarget reach the same
 * DrawView outside a frame. DrawView clears, lets Collect build a list of items, sorts it and
 * passes it to DrawItems, which batches neighbours. The view, projection, light and current
 * program are shared members: Use uploads them only when the program changes, so code that alters
 * the matrices must reset current_ first.
 */
#include "platform/window/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Color32.h"
#include "platform/math/Vector4.h"
#include "platform/render/Camera.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Font.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextMesh.h"
#include "platform/window/GlProgram.h"

namespace {
// Meshes up to this many vertices are merged with their neighbours of the same material;
// bigger ones are drawn from their own buffers.
constexpr int mergeVertices = 2048;
// The engine's queue from which geometry counts as blended.
constexpr int transparentQueue = 2500;
}  // namespace

// One thing to draw in a view: either a submesh of a mesh or a text. DrawItems tells them apart by
// text alone, and mesh stays null for a text, so mesh may be followed only after text has been
// tested.
struct GlRenderer::Item {
    // The filter's mesh, which outlives the frame's drawing (no count taken per part).
    const std::shared_ptr<Mesh>* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    TextMesh* text = nullptr;
    GlShaders::Kind kind = GlShaders::Lit;
    int queue = 2000;
    Matrix4x4 model;
    // Measured from the object's origin, so the submeshes of one object tie, and the stable sort
    // keeps them in submesh order.
    float distance = 0;
};

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    if (streamVao_) glDeleteVertexArrays(1, &streamVao_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (streamVbo_) glDeleteBuffers(1, &streamVbo_);
    if (streamEbo_) glDeleteBuffers(1, &streamEbo_);
}

// Gives false when the shaders do not load, before any GL object is made here; the destructor
// copes with that because it skips zero names.
bool GlRenderer::Init() {
    if (!shaders_.Load()) return false;
    glGenVertexArrays(1, &streamVao_);
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &streamVbo_);
    glGenBuffers(1, &streamEbo_);
    // The array object records the index buffer and the vertex layout bound while it is current,
    // so it is bound before them and released after. emptyVao_ gets no layout at all: a core
    // profile needs some array object bound even for a draw that reads no attributes.
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamEbo_);
    GlMeshes::DescribeVertex();
    glBindVertexArray(0);
    return true;
}

// Maps materials with equal values to one pointer, so that sorting and batching can compare
// addresses. The hash only picks a bucket and SameValues decides within it. If A and B are equal
// and A comes first, both give A. canonicalOf_ remembers the answer per material for one view,
// while canonical_ lasts until the next Draw. Null stays null and stands for the default material.
const Material* GlRenderer::Canonical(const Material* material) {
    if (!material) return nullptr;
    // Most materials are shared by many parts: each is looked up by its values once a view.
    auto [known, added] = canonicalOf_.try_emplace(material, nullptr);
    if (!added) return known->second;
    std::vector<const Material*>& bucket = canonical_[material->ValueHash()];
    for (const Material* m : bucket)
        if (m == material || m->SameValues(*material)) return known->second = m;
    bucket.push_back(material);
    return known->second = material;
}

void GlRenderer::Draw(int width, int height) {
    stats_ = Stats{};
    canonical_.clear();
    meshes_.Collect();
    runs_.Collect();
    textures_.Collect();
    // The sun: the first directional light that shines; the ambient light of the scene.
    lightColor_[0] = lightColor_[1] = lightColor_[2] = 0;
    for (Light* light : Light::enabledLights()) {
        if (!light->enabled() || light->type() != LightType::Directional) continue;
        // The shader gets the direction to the light, hence the minus. Without a shining
        // directional light the old direction stays, but the colour is zero.
        const Vector3 towards = -light->transform()->forward();
        lightDirection_[0] = towards.x, lightDirection_[1] = towards.y, lightDirection_[2] = towards.z;
        const Color c = light->color();
        lightColor_[0] = c.r * light->intensity(), lightColor_[1] = c.g * light->intensity(),
        lightColor_[2] = c.b * light->intensity();
        break;
    }
    const Color a = RenderSettings::ambientLight();
    ambient_[0] = a.r, ambient_[1] = a.g, ambient_[2] = a.b;

    // The window's framebuffer need not be number 0, so the one bound on entry is taken as the
    // screen and bound again after the texture cameras.
    GLint screen = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
    std::vector<Camera*>& cameras = cameras_;
    cameras = Camera::enabledCameras();
    // Lower depth draws first and higher depth on top; cameras of equal depth keep the order of
    // the enabled list.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* x, Camera* y) { return x->depth() < y->depth(); });
    // First the cameras that draw into textures, so the screen's cameras show this
    // frame's pictures of them.
    for (Camera* camera : cameras) {
        const std::shared_ptr<RenderTexture>& target = camera->targetTexture();
        if (!target) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, textures_.Target(target));
        DrawCamera(*camera, std::max(target->width(), 1), std::max(target->height(), 1));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screen));
    glClearColor(0, 0, 0, 1);
    // glClear obeys the depth mask and the scissor box, so both are opened up to clear the whole
    // window.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : cameras)
        if (!camera->targetTexture()) DrawCamera(*camera, width, height);
    DrawOverlay(width, height);
    glBindVertexArray(0);
    glUseProgram(0);
    // This goes with glUseProgram(0): with a stale pointer here, Use would think the program still
    // bound and return early.
    current_ = nullptr;
}

// Makes the program current and sends it the frame's values, once per change of program. A second
// call with the same program does nothing, so view_, projection_ or the light must not change
// between two uses unless current_ is set to null, as DrawView and DrawOverlay do. The model
// matrix is left to the caller.
void GlRenderer::Use(GlProgram* program) {
    if (program == current_) return;
    current_ = program;
    glUseProgram(program->id());
    const GlProgram::Frame& f = program->frame();
    if (f.view >= 0) glUniformMatrix4fv(f.view, 1, GL_FALSE, view_.m);
    if (f.projection >= 0) glUniformMatrix4fv(f.projection, 1, GL_FALSE, projection_.m);
    if (f.inverseViewProjection >= 0) {
        // Inverting costs something, so it is done only for a program that reads the result.
        const Matrix4x4 inverse = (projection_ * view_).inverse();
        glUniformMatrix4fv(f.inverseViewProjection, 1, GL_FALSE, inverse.m);
    }
    if (f.cameraPosition >= 0) glUniform3fv(f.cameraPosition, 1, cameraPosition_);
    if (f.lightDirection >= 0) glUniform3fv(f.lightDirection, 1, lightDirection_);
    if (f.lightColor >= 0) glUniform3fv(f.lightColor, 1, lightColor_);
    if (f.ambient >= 0) glUniform3fv(f.ambient, 1, ambient_);
    if (f.fog >= 0) glUniform1f(f.fog, RenderSettings::fog() ? 1.0f : 0.0f);
    if (f.time >= 0) glUniform1f(f.time, Time::time());
}

// Fills the program's "_" uniforms, each from the material, else the shader globals, else the
// file's default. The program must already be in use, because the glUniform calls act on the
// current one. A null material goes straight to the globals. Values are sent for every call, since
// the program may still hold those of another material. A nonzero mainTexture, such as the glyph
// atlas, replaces "_MainTex" whatever the material says.
void GlRenderer::ApplyMaterial(GlProgram& program, const Material* material, unsigned mainTexture) {
    // The cube textures bound: a shader's "<name>On" says whether "<name>" holds one.
    const std::vector<GlProgram::Uniform>& values = program.values();
    cubeBound_.assign(values.size(), 0);
    // The cubes go first, because a flag can stand before its cube in values and needs to know
    // whether one was bound.
    for (size_t k = 0; k < values.size(); ++k) {
        const GlProgram::Uniform& u = values[k];
        if (u.type != GL_SAMPLER_CUBE) continue;
        std::shared_ptr<Texture> t = material ? material->GetTexture(u.name) : nullptr;
        if (!t) t = Shader::GetGlobalTexture(u.name);
        const unsigned id = textures_.GetCube(t);
        cubeBound_[k] = id != 0;
        glActiveTexture(GL_TEXTURE0 + GLenum(u.unit));
        glBindTexture(GL_TEXTURE_CUBE_MAP, id);
    }
    for (const GlProgram::Uniform& u : values) {
        const std::string& name = u.name;
        if (u.type == GL_SAMPLER_CUBE) continue;
        if (u.type == GL_SAMPLER_2D) {
            unsigned id = 0;
            if (mainTexture && name == "_MainTex") {
                id = mainTexture;
            } else {
                std::shared_ptr<Texture> t = material ? material->GetTexture(name) : nullptr;
                if (!t) t = Shader::GetGlobalTexture(name);
                id = textures_.Get(t);
            }
            glActiveTexture(GL_TEXTURE0 + GLenum(u.unit));
            glBindTexture(GL_TEXTURE_2D, id);
            continue;
        }
        float v[4] = {u.defaults[0], u.defaults[1], u.defaults[2], u.defaults[3]};
        // Scale and offset come from the material's texture or stay at the default; the globals
        // are not asked.
        if (!u.texture.empty()) {
            // A texture's scale (xy) and offset (zw).
            const std::string& texture = u.texture;
            if (material && material->HasProperty(texture)) {
                const Vector2 s = material->GetTextureScale(texture), o = material->GetTextureOffset(texture);
                v[0] = s.x, v[1] = s.y, v[2] = o.x, v[3] = o.y;
            }
        } else if (u.type == GL_FLOAT) {
            if (material && material->HasProperty(name)) v[0] = material->GetFloat(name);
            else if (float g = Shader::GetGlobalFloat(name); g != 0) v[0] = g;
        } else {
            Vector4 value;
            bool found = false;
            if (material && material->HasProperty(name)) {
                value = material->GetVector(name);
                found = true;
            } else {
                value = Shader::GetGlobalVector(name);
                found = value.x != 0 || value.y != 0 || value.z != 0 || value.w != 0;
            }
            if (found) v[0] = value.x, v[1] = value.y, v[2] = value.z, v[3] = value.w;
        }
        // The flag overrides whatever was found above, so it can't disagree with the texture that
        // is really bound.
        if (u.flagOf >= 0) v[0] = cubeBound_[size_t(u.flagOf)] ? 1.0f : 0.0f;
        switch (u.type) {
            case GL_FLOAT: glUniform1f(u.location, v[0]); break;
            case GL_FLOAT_VEC2: glUniform2fv(u.location, 1, v); break;
            case GL_FLOAT_VEC3: glUniform3fv(u.location, 1, v); break;
            case GL_FLOAT_VEC4: glUniform4fv(u.location, 1, v); break;
            default: break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

// Appends an item for each text and each visible submesh on the camera's layers. It needs view_
// and projection_ already set for this view, as the culling uses them.
void GlRenderer::Collect(Camera& camera, std::vector<Item>& items) {
    const int mask = camera.cullingMask();
    const Vector3 eye = camera.transform()->position();
    const Vector3 ahead = camera.transform()->forward();
    const bool orthographic = camera.orthographic();
    const Matrix4x4 viewProjection = projection_ * view_;
    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        GameObject* go = r->gameObject();
        // The mask has one bit per layer: layer 5 is drawn when bit 5 (value 32) is set. The & 31
        // keeps the shift within the width of an int.
        if (!(mask & (1 << (go->layer() & 31)))) continue;
        Item item;
        item.model = go->transform()->localToWorldMatrix();
        // Matrices are stored by columns, so elements 12 to 14 are the translation, the object's
        // origin in the world.
        const Vector3 at{item.model.m[12], item.model.m[13], item.model.m[14]};
        // Blended parts draw the farthest first. Through an orthographic camera (the
        // interface's) what lies behind is what lies deeper along the view, whatever its
        // place on the screen: a button beside a panel's middle is in front of the panel.
        item.distance = orthographic ? Vector3::Dot(at - eye, ahead) : (at - eye).magnitude();
        const int slots = r->sharedMaterialCount();
        // One pass over the object's components for its text (which it draws if it has one)
        // and its mesh.
        TextMesh* text = nullptr;
        MeshFilter* filter = nullptr;
        for (const auto& c : go->components()) {
            // A text ends the search, since its mesh would not be used; otherwise the first mesh
            // filter counts.
            if (auto* t = dynamic_cast<TextMesh*>(c.get())) {
                text = t;
                break;
            }
            if (!filter) filter = dynamic_cast<MeshFilter*>(c.get());
        }
        if (text) {
            if (text->text().empty()) continue;
            item.text = text;
            item.material = slots > 0 ? r->sharedMaterialAt(0) : nullptr;
            item.kind = GlShaders::Text;
            // Texts go with the blended items, whatever queue their material names. They are not
            // tested against the view.
            item.queue = 3000;
            items.push_back(item);
            continue;
        }
        if (!filter || !filter->sharedMesh() || filter->sharedMesh()->vertexCount() == 0) continue;
        item.mesh = &filter->sharedMesh();
        const bool seen = InView(viewProjection * item.model, *item.mesh);
        const int parts = (*item.mesh)->subMeshCount();
        for (int s = 0; s < parts; ++s) {
            // Without materials every part draws with the default material; with fewer
            // materials than parts, the parts without one are not drawn.
            const Material* material = slots > 0 && s < slots ? r->sharedMaterialAt(s) : nullptr;
            if (slots > 0 && !material) continue;
            Item part = item;
            part.submesh = s;
            // DrawView sorts and DrawItems merges by this pointer, so it has to be the canonical
            // one.
            part.material = Canonical(material);
            part.kind = GlShaders::KindOf(part.material);
            // The palms' shader moves their quads' corners sideways: they are not culled.
            if (!seen && part.kind != GlShaders::Palm) continue;
            part.queue = part.material ? part.material->renderQueue() : 2000;
            // A blended part left below 2500 would land in the opaque pass, where blending is off,
            // so it is moved to 3000.
            if (GlShaders::IsBlended(part.kind) && part.queue < transparentQueue) part.queue = 3000;
            items.push_back(std::move(part));
        }
    }
}

// Tests the mesh's box against the view. The test errs towards drawing: a box past a corner of the
// view, with no single side that all its points lie beyond, still counts as seen, and so does a
// mesh without a box.
bool GlRenderer::InView(const Matrix4x4& objectToClip, const std::shared_ptr<Mesh>& mesh) {
    float lo[3], hi[3];
    if (!meshes_.Box(mesh, lo, hi)) return true;
    // Out of view when every corner of the box lies beyond one and the same side of the
    // clip volume (-w <= x, y, z <= w): those sides are planes in clip space, so the whole
    // box is beyond it. Counted per side: bit 2k for below -w on axis k, 2k + 1 above w.
    int outside = 0x3f;
    const float* m = objectToClip.m;
    // A corner at clip (5, 0, 0) with w = 1 is above w on x and sets bit 1, the value 2. If all
    // eight corners set that bit, outside ends as 2 and the box is culled. One corner inside gives
    // sides 0, which clears outside and ends the loop early.
    for (int corner = 0; corner < 8 && outside; ++corner) {
        const float x = corner & 1 ? hi[0] : lo[0], y = corner & 2 ? hi[1] : lo[1], z = corner & 4 ? hi[2] : lo[2];
        float c[4];
        for (int row = 0; row < 4; ++row) c[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
        int sides = 0;
        for (int k = 0; k < 3; ++k) {
            if (c[k] < -c[3]) sides |= 1 << (2 * k);
            if (c[k] > c[3]) sides |= 1 << (2 * k + 1);
        }
        outside &= sides;
    }
    return outside == 0;
}

void GlRenderer::DrawCamera(Camera& camera, int width, int height) {
    const Rect r = camera.pixelRect();
    const int x = int(std::floor(r.x)), y = int(std::floor(r.y));
    // The size is rounded up so no edge pixel is lost, then cut at the target's border. On a
    // target 110 wide, a rect at 10.5 with width 100.2 gives x = 10 and w = min(101, 100) = 100.
    // An empty result draws nothing.
    const int w = std::min(int(std::ceil(r.width)), width - x), h = std::min(int(std::ceil(r.height)), height - y);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear ignores the viewport, so the scissor box is what keeps a camera's clear inside its
    // own rectangle. DrawView turns it off again when done.
    glEnable(GL_SCISSOR_TEST);
    view_ = camera.worldToCameraMatrix();
    projection_ = camera.projectionMatrix();
    DrawView(camera);
}

// Draws the faces chosen by faceMask (bit 0 for face 0) from the camera's position and copies them
// into the cube's texels. The camera's rotation and field of view are not used. The light is
// whatever the last Draw left.
void GlRenderer::RenderCube(Camera& camera, Cubemap& cube, int faceMask) {
    const int n = cube.edge();
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    const unsigned fbo = textures_.CubeFaceTarget(n);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, n, n);
    glScissor(0, 0, n, n);
    glEnable(GL_SCISSOR_TEST);
    // Each face's view turns the world so that the texel (i, j) of the face, row j counted
    // from the bottom of the picture, looks along the face's texel direction (+X: (1, -v,
    // -u), and so on); these views mirror, so the winding turns over.
    static const float rows[Cubemap::faceCount][9] = {
        {0, 0, -1, 0, -1, 0, -1, 0, 0}, {0, 0, 1, 0, -1, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 1, 0, -1, 0},
        {1, 0, 0, 0, 0, -1, 0, 1, 0},   {1, 0, 0, 0, -1, 0, 0, 0, -1}, {-1, 0, 0, 0, -1, 0, 0, 0, 1}};
    const Vector3 eye = camera.transform()->position();
    // With 90 degrees and a square picture, six such views meet at their edges and cover all
    // directions.
    projection_ = Matrix4x4::Perspective(90, 1, camera.nearClipPlane(), camera.farClipPlane());
    std::vector<uint8_t> pixels(size_t(n) * size_t(n) * 3);
    // DrawBatch reads this to swap its front face. It has to be reset after the loop, or later
    // views would cull the wrong side.
    mirrored_ = true;
    for (int face = 0; face < Cubemap::faceCount; ++face) {
        if (!(faceMask & (1 << face))) continue;
        const float* r = rows[face];
        Matrix4x4 view;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) view(row, column) = r[row * 3 + column];
            // The translation is minus the rotated eye, so that the eye itself lands at the
            // origin.
            view(row, 3) = -(r[row * 3] * eye.x + r[row * 3 + 1] * eye.y + r[row * 3 + 2] * eye.z);
        }
        view_ = view;
        DrawView(camera);
        // Rows must be packed tightly to match pixels: at n = 5 a row is 15 bytes, and the default
        // alignment of 4 would pad it to 16 and run past the vector.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, n, n, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const uint8_t* p = &pixels[(size_t(j) * size_t(n) + size_t(i)) * 3];
                cube.SetTexel(face, i, j, {p[0], p[1], p[2]});
            }
    }
    mirrored_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glBindVertexArray(0);
    glUseProgram(0);
    current_ = nullptr;
}

// Draws one camera into its texture outside Draw, then puts back the framebuffer that was bound.
// Without a target it does nothing.
void GlRenderer::RenderTarget(Camera& camera) {
    const std::shared_ptr<RenderTexture>& target = camera.targetTexture();
    if (!target) return;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, textures_.Target(target));
    DrawCamera(camera, std::max(target->width(), 1), std::max(target->height(), 1));
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glBindVertexArray(0);
    glUseProgram(0);
    current_ = nullptr;
}

// Reads a rectangle of the target, or of the framebuffer now bound for reading when target is
// null. Rows come bottom first, as GL delivers them. It gives false, leaving out and the binding
// untouched, when the target has no framebuffer. Only the read binding is changed, so drawing goes
// on where it was.
bool GlRenderer::ReadPixels(RenderTexture* target, int x, int y, int w, int h, std::vector<Color32>& out) {
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    if (target) {
        const unsigned fbo = textures_.FrameBufferOf(target);
        if (!fbo) return false;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    }
    out.assign(size_t(w) * size_t(h), Color32{});
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
    return true;
}

// Draws everything one camera sees into the bound framebuffer. The caller sets the viewport,
// scissor, view_ and projection_ beforehand. Resetting current_ here makes each program take the
// new matrices at its first use.
void GlRenderer::DrawView(Camera& camera) {
    // Materials may have changed since the last view (a cube or target drawn between frames).
    canonicalOf_.clear();
    const Vector3 eye = camera.transform()->position();
    cameraPosition_[0] = eye.x, cameraPosition_[1] = eye.y, cameraPosition_[2] = eye.z;
    current_ = nullptr;

    // The mask must be open before the clears below, which would otherwise leave the depth buffer
    // as it was.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:
            // The sky is drawn over the whole view, so only the depth is cleared. An orthographic
            // camera has no sky and falls through to the plain colour.
            if (!camera.orthographic()) {
                glClear(GL_DEPTH_BUFFER_BIT);
                glDisable(GL_DEPTH_TEST);
                glDisable(GL_BLEND);
                glDisable(GL_CULL_FACE);
                Use(shaders_.Get(GlShaders::Sky));
                ApplyMaterial(*current_, nullptr);
                glBindVertexArray(emptyVao_);
                // Three vertices without any buffer behind them: one triangle whose corners the
                // shader has to work out by itself.
                glDrawArrays(GL_TRIANGLES, 0, 3);
                ++stats_.drawCalls;
                TraceDraw("sky");
                break;
            }
            [[fallthrough]];
        case CameraClearFlags::SolidColor: {
            const Color c = camera.backgroundColor();
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    // The list is kept from frame to frame (its room, not its items); DrawView is not
    // entered again while it draws.
    std::vector<Item>& items = items_;
    items.clear();
    Collect(camera, items);
    auto blendedBegin = std::stable_partition(items.begin(), items.end(), [](const Item& i) {
        return i.queue < transparentQueue;
    });
    // Opaque: by queue, then shader and material, so parts that share them come together.
    std::stable_sort(items.begin(), blendedBegin, [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.kind != b.kind) return a.kind < b.kind;
        // The order of the addresses means nothing; it only brings equal materials side by side
        // for DrawItems to merge.
        return a.material < b.material;
    });
    // Blended: by queue, then the farthest first.
    std::stable_sort(blendedBegin, items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance > b.distance;
    });
    const size_t split = size_t(blendedBegin - items.begin());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(items, 0, split);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended items are still hidden by opaque ones in front, as the depth test stays on, but they
    // do not write depth and so cannot hide each other.
    glDepthMask(GL_FALSE);
    DrawItems(items, split, items.size());
    DrawParticles(camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// Draws items[begin, end) in their sorted order. With three alike parts of 100, 200 and 3000
// vertices, j stops at the third: the first two become one batch, and the big one is drawn alone
// in the next round.
void GlRenderer::DrawItems(std::vector<Item>& items, size_t begin, size_t end) {
    size_t i = begin;
    while (i < end) {
        const Item& item = items[i];
        if (item.text) {
            DrawText(item);
            ++i;
            continue;
        }
        // A run of small parts with the same shader and material becomes one draw. Blended
        // parts are merged only with their neighbours in the back-to-front order, and a
        // draw fills its triangles in order, so what covers what stays as it was.
        size_t j = i + 1;
        if ((*item.mesh)->vertexCount() <= mergeVertices)
            while (j < end && !items[j].text && items[j].kind == item.kind && items[j].material == item.material &&
                   items[j].queue == item.queue && (*items[j].mesh)->vertexCount() <= mergeVertices)
                ++j;
        DrawBatch(items, i, j);
        i = j;
    }
}

// Draws the particles as quads turned to the camera, after all other blended items. Emitters are
// sorted by material, not by distance, and those sharing one are streamed as a single draw. Within
// an emitter the particles keep their list order.
void GlRenderer::DrawParticles(Camera& camera) {
    const int mask = camera.cullingMask();
    std::vector<std::pair<const Material*, ParticleSystem*>>& emitters = emitters_;
    emitters.clear();
    for (ParticleSystem* p : ParticleSystem::enabledSystems()) {
        if (!p->enabled() || p->particles().empty()) continue;
        if (!(mask & (1 << (p->gameObject()->layer() & 31)))) continue;
        emitters.emplace_back(Canonical(p->material.get()), p);
    }
    if (emitters.empty()) return;
    std::stable_sort(emitters.begin(), emitters.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const Transform* eye = camera.transform();
    const Vector3 right = eye->right(), up = eye->up();
    GlProgram* program = shaders_.Get(GlShaders::Sprite);
    glDisable(GL_CULL_FACE);
    size_t i = 0;
    while (i < emitters.size()) {
        const Material* material = emitters[i].first;
        streamVertices_.clear();
        streamIndices_.clear();
        for (; i < emitters.size() && emitters[i].first == material; ++i) {
            for (const Particle& p : emitters[i].second->particles()) {
                // a and b are the quad's half axes, turned by the rotation in the camera's plane.
                // With rotation 0 and size 2, c = 1 and s = 0, so a = right, b = up and the quad
                // is 2 by 2 around the position.
                const float c = std::cos(p.rotation) * p.size * 0.5f, s = std::sin(p.rotation) * p.size * 0.5f;
                const Vector3 a = right * c + up * s, b = up * c - right * s;
                const unsigned base = unsigned(streamVertices_.size());
                auto vertex = [&](const Vector3& at, float u, float v) {
                    streamVertices_.push_back(
                        {{at.x, at.y, at.z}, {0, 0, -1}, {u, v}, {p.color.r, p.color.g, p.color.b, p.color.a}});
                };
                vertex(p.position - a - b, 0, 0);
                vertex(p.position + a - b, 1, 0);
                vertex(p.position + a + b, 1, 1);
                vertex(p.position - a + b, 0, 1);
                streamIndices_.insert(streamIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            ++stats_.renderers;
        }
        if (streamIndices_.empty()) continue;
        Use(program);
        ApplyMaterial(*program, material);
        // The corners are already in world space, so the model matrix is the identity.
        if (program->frame().model >= 0) glUniformMatrix4fv(program->frame().model, 1, GL_FALSE, Matrix4x4::identity.m);
        DrawStream();
        TraceDraw("particles " + (material ? material->name() : std::string("(default)")));
    }
}

// Draws items[begin, end), which must share kind and material. A single item uses its mesh's own
// buffers with the model matrix in a uniform; several go through runs_ with a program compiled for
// parts, which takes one matrix per part.
void GlRenderer::DrawBatch(const std::vector<Item>& items, size_t begin, size_t end) {
    const Item& first = items[begin];
    const bool merged = end - begin > 1;
    GlProgram* program = shaders_.Get(first.kind, merged);
    Use(program);
    ApplyMaterial(*program, first.material);
    // Front faces wind clockwise on the screen; culling is off for the blended ones (sails,
    // glows and quads seen from both sides) and for the palms' camera-facing quads.
    if (GlShaders::IsBlended(first.kind) || first.kind == GlShaders::Palm) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (!merged) {
        const int modelLocation = program->frame().model;
        const GlMeshes::Gpu& gpu = meshes_.Get(*first.mesh);
        if (first.submesh >= int(gpu.submeshes.size())) return;
        const auto [offset, count] = gpu.submeshes[size_t(first.submesh)];
        if (count == 0) return;
        // A mirroring transform (negative scale) turns the winding over.
        glFrontFace((first.model.determinant() < 0) != mirrored_ ? GL_CCW : GL_CW);
        if (modelLocation >= 0) glUniformMatrix4fv(modelLocation, 1, GL_FALSE, first.model.m);
        if (const int at = program->frame().normalMatrix; at >= 0) {
            // Normals need the inverse transpose to stay at right angles to the surface: under a
            // scale of (2, 1, 1) their x is multiplied by 0.5, not 2. Only the upper 3x3 is sent,
            // so the translation plays no part.
            const Matrix4x4 n = first.model.inverse().transpose();
            const float upper[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
            glUniformMatrix3fv(at, 1, GL_FALSE, upper);
        }
        glBindVertexArray(gpu.vao);
        // GL wants the start in bytes while offset counts indices: offset 6 becomes 24 with 4-byte
        // indices.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(size_t(offset) * sizeof(unsigned)));
        ++stats_.drawCalls;
        Trace(first, 1);
        ++stats_.renderers;
        stats_.triangles += count / 3;
        return;
    }
    // Merged: the parts' geometry stays on the card (GlParts); their matrices go with them.
    parts_.clear();
    for (size_t k = begin; k < end; ++k) {
        const Item& item = items[k];
        // Parts without triangles are left out, so they take no matrix and do not count as
        // renderers.
        if (item.submesh >= (*item.mesh)->subMeshCount() || (*item.mesh)->GetTriangles(item.submesh).empty()) continue;
        parts_.push_back({item.mesh, item.submesh, item.model});
    }
    const int count = runs_.Bind(meshes_, parts_);
    if (count == 0) return;
    glFrontFace(mirrored_ ? GL_CCW : GL_CW);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.renderers += int(parts_.size());
    stats_.triangles += count / 3;
    Trace(first, int(end - begin));
}

void GlRenderer::Trace(const Item& item, int parts) {
    if (!traceDraws_) return;
    // Indexed by Item::kind, so the names must stay in the order of GlShaders::Kind.
    static const char* kinds[GlShaders::Count] = {"lit", "unlit", "transparent", "sea", "sky", "text", "sprite", "palm"};
    TraceDraw(std::string(kinds[item.kind]) + " " + (item.material ? item.material->name() : "(default)") + " " +
              (item.mesh ? (*item.mesh)->name() : "(text)") + " x" + std::to_string(parts));
}

// Records a draw's label and its triangles. These are the total so far less those already
// recorded: with a total of 30 and earlier entries of 10 and 12, this one gets 8. It must
// therefore be called after the draw has been counted, and after every draw, or the next entry
// takes both.
void GlRenderer::TraceDraw(std::string what) {
    if (!traceDraws_) return;
    long long before = 0;
    for (long long t : stats_.drawTriangles) before += t;
    stats_.draws.push_back(std::move(what));
    stats_.drawTriangles.push_back(stats_.triangles - before);
}

// Uploads streamVertices_ and streamIndices_ and draws them with the current program. The array
// object is bound first, because binding the index buffer changes whichever array object is
// current. glBufferData replaces the whole store, so nothing of the previous stream remains.
void GlRenderer::DrawStream() {
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(streamVertices_.size() * sizeof(GlMeshes::Vertex)),
                 streamVertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(streamIndices_.size() * sizeof(unsigned)),
                 streamIndices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(streamIndices_.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += long(streamIndices_.size() / 3);
}

// Lays the text out in text pixels, turns each glyph into a quad in the object's own space and
// draws them in one go.
void GlRenderer::DrawText(const Item& item) {
    TextMesh& text = *item.text;
    std::shared_ptr<Font> font = text.font();
    if (!font) font = Font::Load("DejaVuSans");
    if (!font) return;
    const float size = float(text.fontSize() > 0 ? text.fontSize() : font->fontSize());
    FontMetrics metrics(font, size);
    // Glyphs are rasterised between 16 and 96 pixels and scaled to fit: size 200 uses 96 with a
    // rasterScale of about 2.08, size 8 uses 16 with 0.5.
    const int raster = int(std::lround(std::clamp(size, 16.0f, 96.0f)));
    const float rasterScale = size / float(raster);  // text pixels per atlas pixel
    const float k = text.characterSize() / 10.0f;      // object units per text pixel
    const Bounds box = text.localBounds();
    const float left = box.center.x - box.extents.x, top = box.center.y + box.extents.y;
    const float lineStep = metrics.lineHeight() * text.lineSpacing();
    const Color color = text.color();

    const std::vector<TextLayout::Line> lines =
        TextLayout(metrics, {text.tabSize(), text.richText()}).Lay(detail::CodePoints(text.text()));
    // The box is in object units; dividing by k brings it back to text pixels, the unit of the
    // line widths it is compared with.
    const float boxWidth = box.extents.x * 2 / k;
    const float z = box.center.z;
    streamVertices_.clear();
    streamIndices_.clear();
    for (size_t l = 0; l < lines.size(); ++l) {
        const TextLayout::Line& line = lines[l];
        const float start = text.alignment() == TextAlignment::Center  ? (boxWidth - line.width) / 2
                            : text.alignment() == TextAlignment::Right ? boxWidth - line.width
                                                                       : 0;
        const float baseline = float(l) * lineStep + metrics.ascent();
        for (const TextLayout::Glyph& glyph : line.glyphs) {
            if (glyph.code <= 0x20) continue;  // a space or a tab: room only
            const GlyphAtlas::Glyph& g = atlas_.Get(*font, int(std::lround(raster * glyph.scale)), glyph.code);
            if (g.blank) continue;
            const float s = rasterScale;
            const float x0 = left + (start + glyph.pen + g.left * s) * k;
            const float x1 = x0 + g.width * s * k;
            // Object space has y upwards while the layout counts downwards from the top, hence the
            // subtractions.
            const float y0 = top - (baseline - g.top * s) * k;
            const float y1 = y0 - g.height * s * k;
            StreamQuad(x0, y0, x1, y1, g.u0, g.v0, g.u1, g.v1, color, z);
        }
    }
    if (streamIndices_.empty()) return;
    GlProgram* program = shaders_.Get(GlShaders::Text);
    Use(program);
    // The atlas texture is asked for only now, after the loop has requested every glyph from the
    // atlas.
    ApplyMaterial(*program, item.material, atlas_.texture());
    glDisable(GL_CULL_FACE);
    if (program->frame().model >= 0) glUniformMatrix4fv(program->frame().model, 1, GL_FALSE, item.model.m);
    DrawStream();
    ++stats_.renderers;
    Trace(item, 1);
}

// Draws the overlay's items one by one in list order, without depth, so a later item covers an
// earlier one. It replaces view_ and projection_, and therefore comes after the cameras in Draw.
void GlRenderer::DrawOverlay(int width, int height) {
    const std::vector<ScreenOverlay::Item>& items = ScreenOverlay::Items();
    if (items.empty()) return;
    // Screen pixels with the origin at the top left, y growing downwards, as the GUI
    // passes measure; every program takes the new matrices at its next use.
    view_ = Matrix4x4::identity;
    projection_ = Matrix4x4::Ortho(0, float(width), float(height), 0, -1, 1);
    current_ = nullptr;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const ScreenOverlay::Item& item : items) {
        streamVertices_.clear();
        streamIndices_.clear();
        GlProgram* program = nullptr;
        unsigned texture = 0;  // none: the white picture
        if (const auto* fill = std::get_if<ScreenOverlay::Fill>(&item)) {
            program = shaders_.Get(GlShaders::Sprite);
            const Rect& r = fill->rect;
            StreamQuad(r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, fill->color);
        } else {
            program = shaders_.Get(GlShaders::Text);
            StreamOverlayLabel(std::get<ScreenOverlay::Label>(item));
            texture = atlas_.texture();
        }
        // A label with no visible glyph streams nothing and is skipped.
        if (streamIndices_.empty()) continue;
        Use(program);
        ApplyMaterial(*program, nullptr, texture);
        if (program->frame().model >= 0) glUniformMatrix4fv(program->frame().model, 1, GL_FALSE, Matrix4x4::identity.m);
        DrawStream();
        TraceDraw("overlay");
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::StreamQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                            const Color& color, float z) {
    // The indices count from the quads already streamed: a second quad has base 4 and adds 4, 5, 6
    // and 4, 6, 7. Both triangles share the diagonal from the first corner to the third.
    const unsigned base = unsigned(streamVertices_.size());
    auto vertex = [&](float x, float y, float u, float v) {
        streamVertices_.push_back({{x, y, z}, {0, 0, -1}, {u, v}, {color.r, color.g, color.b, color.a}});
    };
    vertex(x0, y0, u0, v0);
    vertex(x1, y0, u1, v0);
    vertex(x1, y1, u1, v1);
    vertex(x0, y1, u0, v1);
    streamIndices_.insert(streamIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Streams a label's glyphs in screen pixels; DrawOverlay clears the stream before and draws it
// after. Here y grows downwards, so the baseline is added to the top where DrawText subtracts it.
void GlRenderer::StreamOverlayLabel(const ScreenOverlay::Label& label) {
    std::shared_ptr<Font> font = label.font ? label.font : Font::Load("DejaVuSans");
    if (!font || label.text.empty()) return;
    const float size = float(label.fontSize > 0 ? label.fontSize : font->fontSize());
    FontMetrics metrics(font, size);
    const int raster = int(std::lround(std::clamp(size, 16.0f, 96.0f)));
    const float s = size / float(raster);  // screen pixels per atlas pixel
    const std::vector<TextLayout::Line> lines = TextLayout(metrics, {}).Lay(detail::CodePoints(label.text));
    // The anchor's row places the block of lines, its column each line.
    const int anchor = static_cast<int>(label.anchor);
    // Anchors count row by row, three to a row: 5 gives row 1 and column 2, the middle of the
    // height at the right edge. In a rect 100 high, two lines of 20 make a block of 40 that starts
    // 30 below the rect's top.
    const int row = anchor / 3, column = anchor % 3;
    const float block = float(lines.size()) * metrics.lineHeight();
    const float top = label.rect.y + (row == 0 ? 0 : row == 1 ? (label.rect.height - block) / 2 : label.rect.height - block);
    for (size_t l = 0; l < lines.size(); ++l) {
        const TextLayout::Line& line = lines[l];
        // This is negative for a line wider than the rect: 120 in 100 gives -20, and a centred
        // line starts 10 to the left and sticks out evenly on both sides.
        const float free = label.rect.width - line.width;
        const float left = label.rect.x + (column == 0 ? 0 : column == 1 ? free / 2 : free);
        const float baseline = top + float(l) * metrics.lineHeight() + metrics.ascent();
        for (const TextLayout::Glyph& glyph : line.glyphs) {
            if (glyph.code <= 0x20) continue;  // a space or a tab: room only
            const GlyphAtlas::Glyph& g = atlas_.Get(*font, int(std::lround(raster * glyph.scale)), glyph.code);
            if (g.blank) continue;
            const float x0 = left + glyph.pen + g.left * s, y0 = baseline - g.top * s;
            StreamQuad(x0, y0, x0 + g.width * s, y0 + g.height * s, g.u0, g.v0, g.u1, g.v1, label.color);
        }
    }
}
