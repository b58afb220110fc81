/*
 * Turns JSON material descriptions into shared Material objects behind two caches. Load looks in
 * the first by its path key; on a miss LoadFile resolves the file, looks in the second by file
 * name and only then parses and fills a new Material. Reader logs and skips single bad values,
 * while a missing file or a document without a shader name gives null. Only successes are cached,
 * so a failed path is tried again at the next Load. Neither cache is locked, so the calls must
 * come from one thread.
 */
#include "platform/render/Materials.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unordered_map>

#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"

namespace {

// Keyed by the resolved file name, so two path keys that lead to the same file share one material,
// which keeps the name taken from the path that loaded it first.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
    return cache;
}

// Reads count numbers of an array of minCount..count numbers; the rest keep their values.
bool Numbers(const nlohmann::json& j, float* out, size_t minCount, size_t count) {
    // The count is tested before anything is written, which keeps out from overflowing. An element
    // that is not a number fails later, with the earlier ones already stored: [1, "x", 0] leaves 1
    // in out[0], so callers must discard out on false.
    if (!j.is_array() || j.size() < minCount || j.size() > count) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

struct Reader {
    std::string file;

    void Bad(const std::string& what) const {
        Log::Error("Materials: " + file + ": " + what + " left out");
    }

    // Each member of the object `section` is read by `apply`; false from it logs.
    template <class F>
    void Section(const nlohmann::json& doc, const char* section, F apply) const {
        auto it = doc.find(section);
        // A section that is absent is not an error and logs nothing.
        if (it == doc.end()) return;
        if (!it->is_object()) {
            Bad(std::string("\"") + section + "\" (not an object)");
            return;
        }
        for (auto& [name, value] : it->items())
            if (!apply(name, value)) Bad(std::string(section) + " \"" + name + "\"");
    }
};

}  // namespace

// The materials loaded, by resource path under their assets folder: content names the
// same few materials many times, and a hit asks the file system nothing.
static std::unordered_map<std::string, std::shared_ptr<Material>>& ByPath() {
    // The map is never freed, so it stays usable while other static objects are destroyed at exit.
    static auto* byPath = new std::unordered_map<std::string, std::shared_ptr<Material>>();
    return *byPath;
}

std::shared_ptr<Material> Materials::Load(std::string_view path) {
    std::string key = Resources::CacheKey(path);
    if (auto it = ByPath().find(key); it != ByPath().end()) return it->second;
    auto material = LoadFile(path);
    if (material) ByPath().emplace(std::move(key), material);
    return material;
}

std::shared_ptr<Material> Materials::LoadFile(std::string_view path) {
    auto file = Resources::Resolve(path, {".mat.json"});
    if (!file) {
        Log::Error("Materials::Load: no material \"" + std::string(path) + "\"");
        return nullptr;
    }
    // Cached by the file found, so a change of the assets folder is never served from
    // the old one.
    auto& cache = Cache();
    if (auto it = cache.find(file->string()); it != cache.end()) return it->second;
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing. A file that cannot be opened leaves the text empty and ends the same way.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    // The order of the tests matters: doc["shader"] throws on a value such as an array, and
    // get<std::string> throws on a non-string, so each test guards those after it.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("shader") ||
        !doc["shader"].is_string() || doc["shader"].get<std::string>().empty()) {
        Log::Error("Materials::Load: " + file->string() +
                   " is not a material description (an object with a \"shader\" name)");
        return nullptr;
    }

    auto material = std::make_shared<Material>(doc["shader"].get<std::string>());
    // "UI/bar" gives "bar". Without a slash rfind returns npos, and npos + 1 wraps to 0, so the
    // whole path is the name.
    std::string_view base = path.substr(path.rfind('/') + 1);
    material->SetName(std::string(base));
    Reader reader{file->string()};

    if (auto it = doc.find("renderQueue"); it != doc.end()) {
        // Only JSON integers pass: 3000 is taken, 3000.0 is logged and the default stays.
        if (it->is_number_integer()) material->SetRenderQueue(it->get<int>());
        else reader.Bad("\"renderQueue\"");
    }
    if (auto it = doc.find("keywords"); it != doc.end()) {
        if (!it->is_array()) reader.Bad("\"keywords\"");
        else
            for (auto& k : *it) {
                if (k.is_string()) material->EnableKeyword(k.get<std::string>());
                else reader.Bad("a keyword");
            }
    }
    // The sections are applied in this fixed order, whatever their order in the file. The last Set
    // decides the kind, so a name listed under both "floats" and "textures" ends up as a texture.
    reader.Section(doc, "floats", [&](const std::string& name, const nlohmann::json& v) {
        if (!v.is_number()) return false;
        material->SetFloat(name, v.get<float>());
        return true;
    });
    reader.Section(doc, "colors", [&](const std::string& name, const nlohmann::json& v) {
        float c[4] = {0, 0, 0, 1};
        // c already holds the defaults and Numbers overwrites only what is given: [1, 0, 0]
        // becomes (1, 0, 0, 1).
        if (!Numbers(v, c, 3, 4)) return false;
        material->SetColor(name, Color{c[0], c[1], c[2], c[3]});
        return true;
    });
    reader.Section(doc, "vectors", [&](const std::string& name, const nlohmann::json& v) {
        float c[4] = {0, 0, 0, 0};
        if (!Numbers(v, c, 2, 4)) return false;
        material->SetVector(name, Vector4{c[0], c[1], c[2], c[3]});
        return true;
    });
    reader.Section(doc, "textures", [&](const std::string& name, const nlohmann::json& v) {
        if (!v.is_object()) return false;
        float scale[2] = {1, 1}, offset[2] = {0, 0};
        // Everything is checked before the first Set below, so a bad scale, offset or image leaves
        // no half-filled property behind.
        if (v.contains("scale") && !Numbers(v["scale"], scale, 2, 2)) return false;
        if (v.contains("offset") && !Numbers(v["offset"], offset, 2, 2)) return false;
        if (v.contains("image") && !v["image"].is_string()) return false;
        // Set even without an image, so that the property exists and code can find it with
        // HasProperty.
        material->SetTexture(name, v.contains("image") ? std::shared_ptr<Texture>(Textures::Load(v["image"].get<std::string>())) : nullptr);
        material->SetTextureScale(name, Vector2{scale[0], scale[1]});
        material->SetTextureOffset(name, Vector2{offset[0], offset[1]});
        return true;
    });

    // Reached even when some values were left out, so their errors are logged at the first load
    // and not again on a cache hit.
    cache.emplace(file->string(), material);
    return material;
}
