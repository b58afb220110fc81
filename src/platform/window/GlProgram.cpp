/*
 * Turns a shader file into a linked GL program and a table of the uniforms a draw has to fill.
 * Load joins the shared text with the named one, compiles the result once per stage through
 * Compile, links both and asks the driver which uniforms are active. Those beginning with "_" go
 * into values_ with their defaults, and a second pass ties flags and scale/offset values to their
 * textures. A missing file, a failed compile or a failed link is logged and gives a null pointer.
 */
#include "platform/window/GlProgram.h"

#include <epoxy/gl.h>

#include "platform/io/Resources.h"
#include "platform/log/Log.h"

namespace {
unsigned Compile(GLenum stage, const std::string& common, const std::string& source, const std::string& name,
                 bool runs) {
    const char* stageDefine = stage == GL_VERTEX_SHADER ? "#define VERTEX\n" : "#define FRAGMENT\n";
    const char* parts[] = {"#version 330 core\n", stageDefine, runs ? "#define PARTS\n" : "", common.c_str(),
                           "#line 1\n", source.c_str()};
    unsigned shader = glCreateShader(stage);
    glShaderSource(shader, 6, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("Shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

std::unique_ptr<GlProgram> GlProgram::Load(const std::string& name, bool parts) {
    auto common = Resources::LoadText("Shaders/common.glsl");
    auto source = Resources::LoadText("Shaders/" + name + ".glsl");
    if (!source || !common) {
        Log::Error("Shader " + name + ": there is no file Shaders/" + (common ? name : "common") + ".glsl");
        return nullptr;
    }
    unsigned vs = Compile(GL_VERTEX_SHADER, *common, *source, name, parts);
    unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, *common, *source, name, parts) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return nullptr;
    }
    std::unique_ptr<GlProgram> p(new GlProgram());
    p->name_ = name;
    // The unique_ptr owns the program from here, so the return after a failed link deletes it
    // through the destructor.
    p->id_ = glCreateProgram();
    glAttachShader(p->id_, vs);
    glAttachShader(p->id_, fs);
    // The vertex layout every mesh shader shares (see GlMeshes).
    glBindAttribLocation(p->id_, 0, "aPosition");
    glBindAttribLocation(p->id_, 1, "aNormal");
    glBindAttribLocation(p->id_, 2, "aUv");
    glBindAttribLocation(p->id_, 3, "aColor");
    glBindAttribLocation(p->id_, 4, "aPart");
    // Linking fixes the attribute locations, so the bindings above must come first.
    glLinkProgram(p->id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p->id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p->id_, sizeof log, nullptr, log);
        Log::Error("Shader " + name + " does not link: " + log);
        return nullptr;
    }
    Frame& f = p->frame_;
    f.model = p->Location("uModel");
    f.normalMatrix = p->Location("uNormalMatrix");
    f.view = p->Location("uView");
    f.projection = p->Location("uProjection");
    f.inverseViewProjection = p->Location("uInverseViewProjection");
    f.cameraPosition = p->Location("uCameraPosition");
    f.lightDirection = p->Location("uLightDirection");
    f.lightColor = p->Location("uLightColor");
    f.ambient = p->Location("uAmbient");
    f.fog = p->Location("uFog");
    f.time = p->Location("uTime");
    GLint count = 0;
    glGetProgramiv(p->id_, GL_ACTIVE_UNIFORMS, &count);
    glUseProgram(p->id_);
    if (const int at = p->Location("uParts"); at >= 0) glUniform1i(at, partsUnit);
    int units = 0;
    for (GLint i = 0; i < count; ++i) {
        char buf[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p->id_, static_cast<GLuint>(i), sizeof buf, nullptr, &size, &type, buf);
        if (buf[0] != '_') continue;
        Uniform u;
        u.name = buf;
        u.location = glGetUniformLocation(p->id_, buf);
        u.type = type;
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE) {
            u.unit = units++;
            glUniform1i(u.location, u.unit);
        } else {
            // Nothing has set this uniform since the link, so the value read back is the initial
            // one from the shader text.
            glGetUniformfv(p->id_, u.location, u.defaults);
        }
        p->values_.push_back(std::move(u));
    }
    glUseProgram(0);
    // This waits until values_ is complete, since a flag may be listed before its cube.
    // "_MainTex_ST" gives the texture "_MainTex"; a float "_SkyOn" looks for a cube sampler "_Sky"
    // and keeps its index.
    for (Uniform& u : p->values_) {
        const std::string& name = u.name;
        if (name.size() > 3 && name.ends_with("_ST")) u.texture = name.substr(0, name.size() - 3);
        if (u.type != GL_FLOAT || !name.ends_with("On")) continue;
        const std::string_view cube = std::string_view(name).substr(0, name.size() - 2);
        for (size_t k = 0; k < p->values_.size(); ++k)
            if (p->values_[k].type == GL_SAMPLER_CUBE && p->values_[k].name == cube) u.flagOf = int(k);
    }
    return p;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

int GlProgram::Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }

