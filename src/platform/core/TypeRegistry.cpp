#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <map>

#include "platform/log/Log.h"

namespace {
struct RegistryData {
    std::vector<std::unique_ptr<TypeInfo>> all;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    bool basesResolved = false;
};
RegistryData& Data() {
    static RegistryData data;
    return data;
}
}  // namespace

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info, bool named) {
    auto& d = Data();
    TypeInfo* raw = info.get();
    if (named) {
        auto [it, fresh] = d.byName.emplace(raw->name, raw);
        if (!fresh) Log::Error("TypeRegistry: the type " + raw->name + " is registered twice");
    }
    d.all.push_back(std::move(info));
    d.basesResolved = false;
    return *raw;
}

void TypeRegistry::ResolveBases() {
    auto& d = Data();
    if (d.basesResolved) return;
    for (auto& t : d.all) {
        if (t->baseName.empty() || t->name == "Component") {
            t->base = nullptr;
            continue;
        }
        auto it = d.byName.find(t->baseName);
        if (it == d.byName.end()) {
            Log::Error("TypeRegistry: the base type " + t->baseName + " of " + t->name +
                       " is not registered");
            continue;
        }
        t->base = it->second;
    }
    d.basesResolved = true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    ResolveBases();
    auto& d = Data();
    auto it = d.byName.find(name);
    return it == d.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    ResolveBases();
    std::vector<const TypeInfo*> out;
    for (auto& [name, t] : Data().byName) out.push_back(t);
    return out;
}

// ---------------------------------------------------------------------------------------

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    TypeRegistry::Find("");  // makes sure the base links are resolved
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MessageInfo* TypeInfo::FindMessage(const std::string& message) const {
    if (!messageCacheReady) {
        TypeRegistry::Find("");
        // Derived types first, so an override answers instead of its base's handler.
        for (const TypeInfo* t = this; t; t = t->base)
            for (auto& m : t->messages) messageCache.emplace(m.name, &m);
        messageCacheReady = true;
    }
    auto it = messageCache.find(message);
    return it == messageCache.end() ? nullptr : it->second;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    TypeRegistry::Find("");
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}
