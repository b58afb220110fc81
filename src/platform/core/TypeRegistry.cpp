/*
 * Stores the description of each component type and answers lookups by name, by base type and by
 * field or message. Registration only adds entries and marks the base links stale; the next query
 * links base names to descriptions, so types can register in any order. Field and message lookups
 * then walk those links once per type and keep the result.
 */
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/log/Log.h"

namespace {
struct RegistryData {
    std::vector<std::unique_ptr<TypeInfo>> all;
    std::unordered_map<std::string, TypeInfo*, TypeNameHash, std::equal_to<>> byName;
    bool basesResolved = false;
};
// Built on the first call, so registrations run by static initializers in other .cpp files find it
// ready whatever their order.
RegistryData& Data() {
    static RegistryData data;
    return data;
}
}  // namespace

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info, bool named) {
    auto& d = Data();
    TypeInfo* raw = info.get();
    if (named) {
        // emplace keeps the first entry: a second type of the same name is still stored and
        // returned, but Find goes on giving the first.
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
        // Component ends each chain, even if its baseName were to name itself, which would
        // otherwise loop forever.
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
    std::sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    return out;
}

// ---------------------------------------------------------------------------------------

namespace {
// Finds `key` in a type's flattened table of fields or messages, filling the table on first
// use: derived types first, so an entry declared again (an override) answers instead of
// its base's.
template <class Entry>
const Entry* FindFlattened(const TypeInfo* type, std::vector<Entry> TypeInfo::*entries,
                           TypeNameTable<Entry>& table, bool& ready, std::string_view key) {
    // The table keeps pointers into the entry vectors and is never refilled, so a type and its
    // bases must be fully described before the first lookup.
    if (!ready) {
        TypeRegistry::ResolveBases();
        for (const TypeInfo* t = type; t; t = t->base)
            for (auto& e : t->*entries) table.emplace(e.name, &e);
        ready = true;
    }
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    return FindFlattened(this, &TypeInfo::fields, fieldCache, fieldCacheReady, field);
}

const MessageInfo* TypeInfo::FindMessage(std::string_view message) const {
    return FindFlattened(this, &TypeInfo::messages, messageCache, messageCacheReady, message);
}

// True for the type itself too; descriptions are compared by address, not by name.
bool TypeInfo::IsA(const TypeInfo& other) const {
    TypeRegistry::ResolveBases();
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}
