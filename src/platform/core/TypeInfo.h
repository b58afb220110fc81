#pragma once
// The description of one component type in the type registry: its name, base type,
// factory and copier, the fields that content can set by name and the messages it
// answers. Built once per type by `TypeBuilder` (see TypeRegistry.h).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/MessageArg.h"

class Component;
class GameObject;
class JsonValue;
class ObjectResolver;

// Names hash as views, so a lookup by std::string_view makes no string.
struct TypeNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
template <class Entry>
using TypeNameTable = std::unordered_map<std::string, const Entry*, TypeNameHash, std::equal_to<>>;

struct FieldInfo {
    std::string name;
    // Sets the field from content; references are looked up through the resolver.
    // Returns false (and the caller logs) when the value does not fit the field.
    std::function<bool(Component&, const JsonValue&, ObjectResolver&)> set;
    // For reference fields: retargets references into a copied hierarchy (see Instantiate).
    std::function<void(Component&, const std::function<Object*(Object*)>&)> remap;
};

// Result of trying to deliver a message to one component.
enum class MessageCall { Called, WrongArgument };

struct MessageInfo {
    std::string name;
    std::function<MessageCall(Component&, const MessageArg&)> invoke;
    const char* parameterKind = "none";
};

struct TypeInfo {
    std::string name;
    std::string baseName;              // empty for Component itself
    const TypeInfo* base = nullptr;    // resolved when the registry is first used
    std::function<std::unique_ptr<Component>()> create;                    // may be empty
    std::function<std::unique_ptr<Component>(const Component&)> copy;      // may be empty
    std::vector<FieldInfo> fields;
    std::vector<MessageInfo> messages;
    int executionOrder = 0;            // lower updates first; ties keep creation order
    bool hasUpdate = false;
    bool hasLateUpdate = false;

    // Field and message lookups include the base types.
    const FieldInfo* FindField(std::string_view field) const;
    const MessageInfo* FindMessage(std::string_view message) const;
    bool IsA(const TypeInfo& other) const;

    // Flattened field and message tables (derived types' entries first), filled on first use.
    mutable TypeNameTable<FieldInfo> fieldCache;
    mutable bool fieldCacheReady = false;
    mutable TypeNameTable<MessageInfo> messageCache;
    mutable bool messageCacheReady = false;
};
