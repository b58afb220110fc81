#include "platform/core/Templates.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "platform/core/DocumentBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonDocuments.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"

namespace {
struct Library {
    std::map<std::string, std::unique_ptr<GameObject>> templates;
    // Templates being built: one that refers to itself, directly or not, is refused.
    std::set<std::string> building;
};
Library& Lib() {
    static Library lib;
    return lib;
}
}  // namespace

GameObject* Templates::Get(const std::string& path) {
    auto& lib = Lib();
    if (auto it = lib.templates.find(path); it != lib.templates.end()) return it->second.get();
    auto file = Resources::Resolve(path, {".prefab.json"});
    if (!file) {
        Log::Error("Templates: there is no template '" + path + "'");
        return nullptr;
    }
    if (!lib.building.insert(path).second) {
        Log::Error("Templates: the template '" + path + "' refers to itself");
        return nullptr;
    }
    struct Done {
        Library& lib;
        const std::string& path;
        ~Done() { lib.building.erase(path); }
    } done{lib, path};
    std::string problem;
    auto doc = JsonDocuments::ReadTree(*file, problem);
    if (!doc || !doc->root().find("object")) {
        Log::Error("Templates: the template '" + path + "' (" + file->string() + ") " +
                   (doc ? "has no \"object\"" : problem));
        return nullptr;
    }
    auto roots = DocumentBuilder::BuildAll(std::move(*doc), path);
    if (roots.size() != 1) {
        for (GameObject* r : roots) delete r;
        return nullptr;
    }
    GameObject* t = roots.front();
    lib.templates.emplace(path, std::unique_ptr<GameObject>(t));
    return t;
}

GameObject* Templates::Find(const std::string& path) {
    if (auto it = Lib().templates.find(path); it != Lib().templates.end()) return it->second.get();
    if (!Resources::Resolve(path, {".prefab.json"})) return nullptr;
    return Get(path);
}

void Templates::Clear() { Lib().templates.clear(); }
