/*
 * Turns a JSON description into trees of objects in two passes. Begin fills a work list with the
 * top-level nodes; Step takes nodes off it, builds them and adds their children; Finish builds
 * what is left and then sets the component fields. Fields wait for the second pass because one may
 * refer to an object that comes later in the document, which Resolve finds by its path from the
 * roots. The work and pending lists point into the JSON tree, so the tree must stay in place until
 * Finish returns.
 */
#include "platform/core/DocumentBuilder.h"

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

using json = JsonValue;

namespace {
// Objects nested deeper than this refuse the document.
constexpr int maxNodeDepth = 64;

// The nodes of a subtree, walked with a list of its own rather than the stack.
int CountNodes(const json& top) {
    // The result is the total that progress() divides by; the top node itself counts, so a node
    // without children gives 1.
    int n = 0;
    std::vector<const json*> open{&top};
    while (!open.empty()) {
        const json* node = open.back();
        open.pop_back();
        ++n;
        if (const json* it = node->find("children"); it && it->is_array())
            for (const json& c : it->items()) open.push_back(&c);
    }
    return n;
}

// The numbers of an array of exactly `count` numbers.
bool ReadNumbers(const json& value, size_t count, float* out) {
    // The exact count lets a caller try several lengths in turn, as the rotation does with 3 and
    // then 4.
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        // Written as it goes: [1, 2, "x"] fills two places before it fails, so `out` is meaningful
        // only after true.
        out[i] = value[i].get<float>();
    }
    return true;
}

// A missing value returns false silently and a malformed one is logged; in both cases `out` is
// untouched and the caller leaves the transform as it is.
template <class Where>
bool ReadVector(const json* value, const char* key, Vector3& out, const Where& where) {
    if (!value) return false;
    float v[3];
    if (!ReadNumbers(*value, 3, v)) {
        Log::Error(where() + ": '" + key + "' must be [x, y, z]");
        return false;
    }
    out = Vector3{v[0], v[1], v[2]};
    return true;
}
}  // namespace

DocumentBuilder::~DocumentBuilder() {
    // Objects built but never handed over are deleted with the builder.
    if (!roots_.empty())
        for (GameObject* r : roots_) delete r;
}

bool DocumentBuilder::Begin(const nlohmann::json& document, std::string documentName) {
    return Begin(JsonTree::FromNlohmann(document), std::move(documentName));
}

bool DocumentBuilder::Begin(JsonTree document, std::string documentName) {
    // Moved in before BeginAt runs, because the work list takes pointers to the nodes of this
    // member.
    document_ = std::move(document);
    name_ = std::move(documentName);
    return BeginAt(document_.root());
}

bool DocumentBuilder::BeginBorrowed(const JsonTree& document, std::string documentName) {
    // The nodes will point into the caller's tree, so a tree kept from an earlier Begin is let go.
    document_.Clear();
    name_ = std::move(documentName);
    return BeginAt(document.root());
}

// When both keys are present and well formed, "objects" wins over "object". Top-level nodes start
// with no parent and at depth 1.
bool DocumentBuilder::BeginAt(const json& root) {
    work_.clear();
    if (const json* it = root.find("objects"); it && it->is_array()) {
        const auto nodes = it->items();
        // Pushed in reverse because Step takes from the back. With [A, B], where A has the child
        // C, the list is B, A; A comes off, C goes on, and the build order is A, C, B, as written
        // in the document.
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) work_.push_back({&*n, nullptr, 1});
        for (const json& n : nodes) totalNodes_ += CountNodes(n);
    } else if (const json* one = root.find("object"); one && one->is_object()) {
        work_.push_back({one, nullptr, 1});
        totalNodes_ = CountNodes(*one);
    } else {
        Log::Error(name_ + ": a description needs \"objects\" (a scene) or \"object\" (a template)");
        return ok_ = false;
    }
    return ok_ = true;
}

// Each node taken off the list uses up one of `maxNodes`, even if it turns out to be unusable. The
// result tells only whether the list is empty: a document refused here for its depth gives false
// on every later call, so a loop on Step must also look at ok(), as Finish does.
bool DocumentBuilder::Step(int maxNodes) {
    while (ok_ && !work_.empty() && maxNodes-- > 0) {
        // Copied, since the entry is popped here and the pushes below may reallocate the list.
        Work w = work_.back();
        work_.pop_back();
        if (!w.node->is_object()) {
            Log::Error(name_ + ": an object must be written as a JSON object");
            continue;
        }
        // Top-level nodes have depth 1, so 64 levels pass and a node on the 65th refuses the whole
        // document. Roots built by then stay in roots_ and are deleted by the destructor.
        if (w.depth > maxNodeDepth) {
            // The engine walks hierarchies by recursion: a deeper one is no content of ours.
            Log::Error(name_ + ": refused: 'children' nest deeper than " + std::to_string(maxNodeDepth) +
                       " objects");
            work_.clear();
            return ok_ = false;
        }
        const json* children = nullptr;
        GameObject* go = BuildNode(*w.node, w.parent, children);
        ++builtNodes_;
        // Nothing was built, so there is no parent for the children: the whole subtree is skipped
        // and the build goes on with the next node.
        if (!go) continue;
        if (const json* it = children) {
            if (it->is_array()) {
                const auto items = it->items();
                for (auto c = items.rbegin(); c != items.rend(); ++c) work_.push_back({&*c, go, w.depth + 1});
            }
            else
                Log::Error(name_ + " / " + go->name() + ": 'children' must be a list");
        }
    }
    return work_.empty();
}

float DocumentBuilder::progress() const {
    // With 3 of 12 nodes built this is 0.25. A document with no nodes counts as complete, which
    // also avoids dividing by zero.
    return totalNodes_ ? static_cast<float>(builtNodes_) / static_cast<float>(totalNodes_) : 1.0f;
}

namespace {
// The keys of a node that the builder reads, found in one walk over its members.
struct NodeKeys {
    // Null means that the node does not have the key. Keys not named here are ignored without a
    // message.
    const json *name = nullptr, *templ = nullptr, *tag = nullptr, *layer = nullptr, *position = nullptr,
               *scale = nullptr, *rotation = nullptr, *components = nullptr, *active = nullptr,
               *dontDestroyOnLoad = nullptr, *children = nullptr;

    explicit NodeKeys(const json& node) {
        using namespace std::string_view_literals;  // views compare their lengths first
        for (const JsonMember& member : node.members()) {
            const std::string_view key = member.key;
            const json* value = &member.value;
            if (key == "name"sv) name = value;
            else if (key == "template"sv) templ = value;
            else if (key == "tag"sv) tag = value;
            else if (key == "layer"sv) layer = value;
            else if (key == "position"sv) position = value;
            else if (key == "scale"sv) scale = value;
            else if (key == "rotation"sv) rotation = value;
            else if (key == "components"sv) components = value;
            else if (key == "active"sv) active = value;
            else if (key == "dontDestroyOnLoad"sv) dontDestroyOnLoad = value;
            else if (key == "children"sv) children = value;
        }
    }
};
}  // namespace

// Only a template that cannot be made gives null; other wrong values are logged and leave the
// default or the template's value. `children` is handed back rather than built here, so that Step
// can spread a deep or wide tree over several calls.
GameObject* DocumentBuilder::BuildNode(const json& node, GameObject* parent, const json*& children) {
    const NodeKeys keys(node);
    children = keys.children;
    std::string name = "GameObject";
    if (keys.name) {
        if (keys.name->is_string()) name = keys.name->string();
        else Log::Error(name_ + ": 'name' must be a string: " + keys.name->dump());
    }
    // Where a problem is, for the log: only put together when there is one to report.
    auto where = [&] { return name_ + " / " + name; };
    GameObject* go = nullptr;
    if (const json* t = keys.templ) {
        // A template whose original is not built yet is built for this node straight from
        // its document; one that is, is copied.
        go = t->is_string() ? Templates::MakeInstance(t->get<std::string>()) : nullptr;
        if (!go) {
            Log::Error(where() + ": no template " + t->dump());
            return nullptr;
        }
        // A copy keeps the template's name unless the node gives one.
        if (keys.name) go->SetName(name);
    } else {
        go = new GameObject(name);
    }
    if (const json* it = keys.tag) {
        if (it->is_string()) go->SetTag(it->get<std::string>());
        else Log::Error(where() + ": 'tag' must be a string");
    }
    if (const json* it = keys.layer) {
        // Both ends are checked: 0 and 31 pass, 32 and -1 are logged and the layer stays as it
        // was.
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32)
            go->SetLayer(it->get<int>());
        else
            Log::Error(where() + ": 'layer' must be a layer number from 0 to 31");
    }
    Transform* t = go->transform();
    Vector3 v;
    if (ReadVector(keys.position, "position", v, where)) t->SetLocalPosition(v);
    if (ReadVector(keys.scale, "scale", v, where)) t->SetLocalScale(v);
    if (const json* it = keys.rotation) {
        float q[4];
        // ReadNumbers checks the length first, so three numbers are taken as Euler angles and four
        // as a quaternion; any other list fails both and is logged.
        if (ReadNumbers(*it, 3, q))
            t->SetLocalRotation(Quaternion::Euler(Vector3{q[0], q[1], q[2]}));
        else if (ReadNumbers(*it, 4, q))
            t->SetLocalRotation(Quaternion{q[0], q[1], q[2], q[3]});
        else
            Log::Error(where() + ": 'rotation' must be Euler angles [x, y, z] or [x, y, z, w]");
    }
    if (const json* it = keys.components) {
        if (it->is_array())
            for (const json& c : it->items()) ApplyComponent(go, c);
        else
            Log::Error(where() + ": 'components' must be a list");
    }
    if (const json* it = keys.active) {
        if (it->is_boolean()) go->SetActive(it->get<bool>());
        else Log::Error(where() + ": 'active' must be true or false");
    }
    bool survives = false;
    if (const json* it = keys.dontDestroyOnLoad) {
        if (it->is_boolean()) survives = it->get<bool>();
        else Log::Error(where() + ": 'dontDestroyOnLoad' must be true or false");
    }
    // Only parentless objects enter roots_, the list that Resolve searches and Finish hands over.
    // "dontDestroyOnLoad" therefore has an effect on top-level nodes only; on a child it is read
    // and dropped.
    if (parent) {
        go->transform()->SetParent(parent->transform(), false);
    } else {
        roots_.push_back(go);
        if (survives) survivors_.push_back(go);
    }
    return go;
}

// Finds or creates the component now but leaves its fields to Finish. A type listed twice on one
// node also ends up as one component with two pending entries, applied in order, so the later
// value of a field wins.
void DocumentBuilder::ApplyComponent(GameObject* go, const json& data) {
    auto where = [&] { return name_ + " / " + go->name(); };
    const json* typeKey = data.find("type");
    if (!typeKey || !typeKey->is_string()) {
        Log::Error(where() + ": a component needs a \"type\"");
        return;
    }
    const std::string_view typeName = typeKey->string();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        Log::Error(where() + ": unknown component type " + std::string(typeName));
        return;
    }
    // On a template copy, a component of a type the copy has already is overridden.
    Component* c = nullptr;
    for (auto& existing : go->components())
        if (existing->type() == type) c = existing.get();
    if (!c) {
        // Some registered types have no factory; they can be overridden when the object already
        // has them, but not added.
        if (!type->create) {
            Log::Error(where() + ": the type " + std::string(typeName) + " cannot be created from content");
            return;
        }
        c = go->Attach(type->create(), type);
    }
    if (const json* e = data.find("enabled"); e && e->is_boolean()) c->SetEnabled(e->boolean());
    // Keeps the address of the entry in the tree, not a copy of it.
    pending_.push_back({&data, c});
}

std::vector<GameObject*> DocumentBuilder::Finish() {
    // Step returns false both when its budget runs out and when it refuses the document; the test
    // of ok_ ends the loop in the second case.
    while (!Step(1 << 30) && ok_) {}
    if (!ok_) {
        pending_.clear();
        return {};
    }
    for (auto& p : pending_) {
        const TypeInfo* type = p.component->type();
        auto where = [&] { return name_ + " / " + p.component->gameObject()->name(); };
        // Sets one field. An unknown name, a value that does not fit or one that cannot be read is
        // logged, and the remaining fields are still set.
        auto setField = [&](std::string_view key, const json& value) {
            const FieldInfo* field = type->FindField(key);
            if (!field) {
                Log::Error(where() + ": " + type->name + " has no field '" + std::string(key) + "'");
                return;
            }
            bool fits = false;
            try {
                // The builder passes itself as the resolver, so a setter that meets a reference
                // can call Resolve. This works because roots_ is still filled during this loop.
                fits = field->set(*p.component, value, *this);
            } catch (const JsonValue::WrongKind& e) {
                // A setter of a game type that reads more than it checked.
                Log::Error(where() + ": " + type->name + "." + std::string(key) + " cannot be read: " + e.what());
                return;
            }
            if (!fits)
                Log::Error(where() + ": the value of " + type->name + "." + std::string(key) + " does not fit: " +
                           value.dump());
        };
        for (const JsonMember& member : p.data->members()) {
            const std::string_view key = member.key;
            const json& value = member.value;
            // "type" was used to find the component and "enabled" was applied when it was found or
            // created.
            if (key == "type" || key == "enabled") continue;
            // "fields" holds fields by name without reserved keys, so that a field called
            // "type" or "enabled" can be given too.
            if (key == "fields" && value.is_object() && !type->FindField("fields")) {
                for (const JsonMember& inner : value.members()) setField(inner.key, inner.value);
                continue;
            }
            setField(key, value);
        }
    }
    pending_.clear();
    // Must come after the loop, as Resolve searches roots_. Once it is empty, the destructor no
    // longer deletes the objects, which now belong to the caller.
    std::vector<GameObject*> roots = std::move(roots_);
    roots_.clear();
    return roots;
}

std::vector<GameObject*> DocumentBuilder::BuildAll(const nlohmann::json& document, const std::string& name,
                                                   std::vector<GameObject*>* survivors) {
    return BuildAll(JsonTree::FromNlohmann(document), name, survivors);
}

std::vector<GameObject*> DocumentBuilder::BuildAll(JsonTree document, const std::string& name,
                                                   std::vector<GameObject*>* survivors) {
    DocumentBuilder builder;
    if (!builder.Begin(std::move(document), name)) return {};
    // Finish takes the roots out of the builder, so they outlive it when it is destroyed on
    // return.
    auto roots = builder.Finish();
    if (survivors) *survivors = builder.survivors();
    return roots;
}

// Returns the object, or one of its components when "component" names one; null, with a log line,
// when the path or the component is not found.
Object* DocumentBuilder::Resolve(const json& reference) {
    // {"template": "Path"}: an object template of the library (an effect a component places).
    if (const json* t = reference.find("template")) {
        if (!t->is_string()) {
            Log::Error(name_ + ": a template reference must be {\"template\": \"Path\"}: " + reference.dump());
            return nullptr;
        }
        return Templates::Get(t->get<std::string>());
    }
    const json* ref = reference.find("ref");
    if (!ref || !ref->is_string()) {
        Log::Error(name_ + ": a reference must be {\"ref\": \"Path/To/Object\"}: " + reference.dump());
        return nullptr;
    }
    std::string path = ref->get<std::string>();
    std::string_view first = path;
    std::string_view rest;
    if (size_t slash = path.find('/'); slash != std::string::npos) {
        // "Root/Child/Leaf" splits into "Root" and "Child/Leaf". The views are cut from a view of
        // `path`, as std::string::substr would make a temporary string and leave them dangling.
        first = std::string_view(path).substr(0, slash);
        rest = std::string_view(path).substr(slash + 1);
    }
    GameObject* target = nullptr;
    for (GameObject* r : roots_) {
        // Several roots may share a name. The search goes on past one that lacks the rest of the
        // path, so the first root with the full path wins.
        if (r->name() != first) continue;
        Transform* t = rest.empty() ? r->transform() : r->transform()->Find(rest);
        if (t) {
            target = t->gameObject();
            break;
        }
    }
    if (!target) {
        Log::Error(name_ + ": no object at the path '" + path + "'");
        return nullptr;
    }
    if (const json* c = reference.find("component"); c && c->is_string()) {
        Component* comp = target->GetComponent(c->get<std::string>());
        if (!comp) Log::Error(name_ + ": '" + path + "' has no component " + c->get<std::string>());
        return comp;
    }
    return target;
}
