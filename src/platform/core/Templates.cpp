#include "platform/core/Templates.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "platform/core/DocumentBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonDocuments.h"
#include "platform/core/Object.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"

namespace {
struct Library {
    std::map<std::string, std::unique_ptr<GameObject>> templates;
    // Documents of templates read but not built as originals (their copies are built from
    // them); dropped once the original is built.
    std::map<std::string, JsonTree, std::less<>> documents;
    // Templates being built: one that refers to itself, directly or not, is refused.
    std::set<std::string> building;
};
Library& Lib() {
    static Library lib;
    return lib;
}

// While a template is built (its original or a copy from its document), it is in
// `building`; one that is met again on the way refers to itself.
struct Building {
    Library& lib;
    const std::string& path;
    const bool fresh;
    Building(Library& l, const std::string& p) : lib(l), path(p), fresh(l.building.insert(p).second) {
        if (!fresh) Log::Error("Templates: the template '" + path + "' refers to itself");
    }
    ~Building() {
        if (fresh) lib.building.erase(path);
    }
};

// The template's document, read from its file on first use and kept; none (logged) when
// there is no such template or its file is no template.
const JsonTree* Document(Library& lib, const std::string& path) {
    if (auto it = lib.documents.find(path); it != lib.documents.end()) return &it->second;
    auto file = Resources::Resolve(path, {".prefab.json"});
    if (!file) {
        Log::Error("Templates: there is no template '" + path + "'");
        return nullptr;
    }
    std::string problem;
    auto doc = JsonDocuments::ReadTree(*file, problem);
    if (!doc || !doc->root().find("object")) {
        Log::Error("Templates: the template '" + path + "' (" + file->string() + ") " +
                   (doc ? "has no \"object\"" : problem));
        return nullptr;
    }
    return &lib.documents.emplace(path, std::move(*doc)).first->second;
}

// Builds the one object of a template's document; none when it is refused.
GameObject* BuildFrom(const JsonTree& document, const std::string& path) {
    DocumentBuilder builder;
    if (!builder.BeginBorrowed(document, path)) return nullptr;
    auto roots = builder.Finish();
    if (roots.size() != 1) {
        for (GameObject* r : roots) delete r;
        return nullptr;
    }
    return roots.front();
}
}  // namespace

GameObject* Templates::Get(const std::string& path) {
    auto& lib = Lib();
    if (auto it = lib.templates.find(path); it != lib.templates.end()) return it->second.get();
    Building building(lib, path);
    if (!building.fresh) return nullptr;
    const JsonTree* doc = Document(lib, path);
    if (!doc) return nullptr;
    GameObject* t = BuildFrom(*doc, path);
    if (!t) return nullptr;
    lib.templates.emplace(path, std::unique_ptr<GameObject>(t));
    lib.documents.erase(path);
    return t;
}

GameObject* Templates::MakeInstance(const std::string& path) {
    auto& lib = Lib();
    if (auto it = lib.templates.find(path); it != lib.templates.end()) return Object::CopyInert(*it->second);
    Building building(lib, path);
    if (!building.fresh) return nullptr;
    const JsonTree* doc = Document(lib, path);
    return doc ? BuildFrom(*doc, path) : nullptr;
}

GameObject* Templates::Find(const std::string& path) {
    if (auto it = Lib().templates.find(path); it != Lib().templates.end()) return it->second.get();
    if (!Resources::Resolve(path, {".prefab.json"})) return nullptr;
    return Get(path);
}

void Templates::Clear() {
    Lib().templates.clear();
    Lib().documents.clear();
}
