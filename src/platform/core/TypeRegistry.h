#pragma once
// The registry of component types, in the spirit of a class database: each type is
// declared once (REGISTER_COMPONENT in its .cpp, see TypeBuilder.h) with its base type,
// factory, the fields content may set and the messages it answers. Content is built
// through it, messages are found by name through it, and name queries find subclasses.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/TypeInfo.h"

class Component;

class TypeRegistry {
public:
    // The registered description of T, or (for a type never registered, such as a test's
    // local component) a description made on first use with no fields or messages.
    template <class T> static const TypeInfo* InfoFor();
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    // Links every type to its base type (once; again after a type is added).
    static void ResolveBases();

    // Declares T under `name` with the base type named `baseName`; fills the factory,
    // the copier and the update flags. Used by REGISTER_COMPONENT.
    template <class T> static TypeInfo& Declare(const char* name, const char* baseName);

private:
    static TypeInfo& Insert(std::unique_ptr<TypeInfo> info, bool named);
    template <class T> static void Fill(TypeInfo& info);
    template <class T> static inline const TypeInfo* info_ = nullptr;
};

template <class T> void TypeRegistry::Fill(TypeInfo& info) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
        info.copy = [](const Component& c) {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
    info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}

template <class T> TypeInfo& TypeRegistry::Declare(const char* name, const char* baseName) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->baseName = baseName;
    Fill<T>(*info);
    TypeInfo& stored = Insert(std::move(info), true);
    info_<T> = &stored;
    return stored;
}

template <class T> const TypeInfo* TypeRegistry::InfoFor() {
    if (info_<T>) return info_<T>;
    auto info = std::make_unique<TypeInfo>();
    info->name = typeid(T).name();
    info->baseName = "Component";
    Fill<T>(*info);
    info_<T> = &Insert(std::move(info), false);
    return info_<T>;
}
