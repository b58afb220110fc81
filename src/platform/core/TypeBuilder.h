#pragma once
// Declaring a component type: its fields (set from content by name) and the messages it
// answers. Include this only in the .cpp that registers the type:
//
//     void MyWidget::Describe(TypeBuilder<MyWidget>& type) {
//         type.Field("speed", &MyWidget::speed).Message("Click", &MyWidget::Click);
//     }
//     REGISTER_COMPONENT(MyWidget, Component)
//
// Fields are plain values, engine math types, Ref<T> references, lists of these, asset
// handles (std::shared_ptr<T>, written as a resource path, loaded by ContentLoader<T>) and
// plain records written as JSON objects: a record type declares
// `static bool FromContent(const JsonValue&, T&, ObjectResolver&)` and reads its own
// members (with detail::ReadField).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectResolver.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/text/JsonTree.h"

// How content names an asset of type T: the area that owns T specialises this next to it
// with `static std::shared_ptr<T> Load(const std::string& resourcePath);` (none when there
// is no such asset; the loader logs what is wrong with a file that exists).
template <class T> struct ContentLoader;

namespace detail {

template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type { using Target = T; };
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Item = T; };

inline bool ReadFloats(const JsonValue& j, float* out, size_t count, size_t minCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > count) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Reads one content value into a field of type T. False when the value does not fit.
template <class T> bool ReadField(const JsonValue& j, T& out, ObjectResolver& resolver) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        if (j.is_number_integer()) { out = j.get<int>() != 0; return true; }
        return false;
    } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_number_integer()) return false;
        out = static_cast<T>(j.get<std::underlying_type_t<T>>());
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) return false;
        out = j.get<T>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        out = j.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return ReadFloats(j, &out.x, 2, 2);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        float v[3] = {0, 0, 0};
        if (!ReadFloats(j, v, 3, 2)) return false;
        out = Vector3{v[0], v[1], v[2]};
        return true;
    } else if constexpr (std::is_same_v<T, Vector4>) {
        float v[4] = {0, 0, 0, 0};
        if (!ReadFloats(j, v, 4, 2)) return false;
        out = Vector4{v[0], v[1], v[2], v[3]};
        return true;
    } else if constexpr (std::is_same_v<T, Color>) {
        float v[4] = {0, 0, 0, 1};
        if (!ReadFloats(j, v, 4, 3)) return false;
        out = Color{v[0], v[1], v[2], v[3]};
        return true;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // Written as Euler angles [x, y, z] in degrees, or as [x, y, z, w].
        float v[4] = {0, 0, 0, 0};
        if (!ReadFloats(j, v, 4, 3)) return false;
        out = j.size() == 3 ? Quaternion::Euler(v[0], v[1], v[2])
                            : Quaternion{v[0], v[1], v[2], v[3]}.normalized();
        return true;
    } else if constexpr (std::is_same_v<T, Rect>) {
        float v[4] = {0, 0, 0, 0};
        if (!ReadFloats(j, v, 4, 4)) return false;
        out = Rect{v[0], v[1], v[2], v[3]};
        return true;
    } else if constexpr (IsShared<T>::value) {
        using Target = typename IsShared<T>::Target;
        if (j.is_null()) { out = nullptr; return true; }
        if (!j.is_string()) return false;
        out = ContentLoader<Target>::Load(j.get<std::string>());
        return out != nullptr;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if (j.is_null()) { out = nullptr; return true; }
        Object* o = resolver.Resolve(j);
        if (!o) { out = nullptr; return j.is_object(); }
        Target* t = dynamic_cast<Target*>(o);
        if (!t) return false;
        out = t;
        return true;
    } else if constexpr (requires(T& t) { T::FromContent(j, t, resolver); }) {
        return T::FromContent(j, out, resolver);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        T items;
        items.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!ReadField(j[i], items[i], resolver)) return false;
        out = std::move(items);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no content reader for this field type");
    }
}

template <class T> void RemapField(T& field, const std::function<Object*(Object*)>& map) {
    if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if (Object* o = field.get()) field = dynamic_cast<Target*>(map(o));
    } else if constexpr (IsVector<T>::value) {
        for (auto& item : field) RemapField(item, map);
    } else if constexpr (requires(T& t) { t.RemapReferences(map); }) {
        field.RemapReferences(map);
    }
}

// A plain record that holds references declares `void RemapReferences(map)`, which remaps
// each of its reference members (with detail::RemapField), so that a copy of its object
// points into the copied hierarchy.
template <class T> constexpr bool HasReferences() {
    if constexpr (IsRef<T>::value) return true;
    else if constexpr (IsVector<T>::value) return HasReferences<typename IsVector<T>::Item>();
    else if constexpr (requires(T& t, const std::function<Object*(Object*)>& m) { t.RemapReferences(m); })
        return true;
    else return false;
}

// Converts a message argument to the parameter type P; false when it does not fit.
template <class P> bool ArgTo(const MessageArg& arg, std::remove_cvref_t<P>*& out) {
    using V = std::remove_cvref_t<P>;
    const auto& value = arg.value();
    if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                  std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
                  std::is_same_v<V, Vector4> || std::is_same_v<V, std::string>) {
        out = const_cast<V*>(std::get_if<V>(&value));
        return out != nullptr;
    } else {
        out = arg.template record<V>();
        return out != nullptr;
    }
}

template <class P> const char* KindName() {
    using V = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<V, bool>) return "bool";
    else if constexpr (std::is_same_v<V, int>) return "int";
    else if constexpr (std::is_same_v<V, float>) return "float";
    else if constexpr (std::is_same_v<V, std::string>) return "string";
    else if constexpr (std::is_pointer_v<V>) return "object";
    else return "record";
}

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& Field(const char* name, F T::*member) {
        FieldInfo field;
        field.name = name;
        field.set = [member](Component& c, const JsonValue& j, ObjectResolver& r) {
            return detail::ReadField(j, static_cast<T&>(c).*member, r);
        };
        if constexpr (detail::HasReferences<F>())
            field.remap = [member](Component& c, const std::function<Object*(Object*)>& map) {
                detail::RemapField(static_cast<T&>(c).*member, map);
            };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // A field set through its setter, for values whose change has effects.
    template <class C, class R, class P>
    TypeBuilder& Property(const char* name, R (C::*setter)(P)) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo field;
        field.name = name;
        field.set = [setter](Component& c, const JsonValue& j, ObjectResolver& r) {
            std::remove_cvref_t<P> value{};
            if (!detail::ReadField(j, value, r)) return false;
            (static_cast<T&>(c).*setter)(std::move(value));
            return true;
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // A message without parameter is called whatever the argument; one with a parameter
    // only with an argument of that kind (object parameters take any object that casts).
    template <class C, class R>
    TypeBuilder& Message(const char* name, R (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        AddMessage(name, "none", [method](Component& c, const MessageArg&) {
            (static_cast<T&>(c).*method)();
            return MessageCall::Called;
        });
        return *this;
    }

    template <class C, class R, class P>
    TypeBuilder& Message(const char* name, R (C::*method)(P)) {
        static_assert(std::is_base_of_v<C, T>);
        using V = std::remove_cvref_t<P>;
        AddMessage(name, detail::KindName<P>(), [method](Component& c, const MessageArg& arg) {
            if constexpr (std::is_pointer_v<V>) {
                using Target = std::remove_pointer_t<V>;
                auto* o = std::get_if<Object*>(&arg.value());
                if (!o && !arg.isNone()) return MessageCall::WrongArgument;
                Target* target = o && *o ? dynamic_cast<Target*>(*o) : nullptr;
                if (o && *o && !target) return MessageCall::WrongArgument;
                (static_cast<T&>(c).*method)(target);
            } else {
                V* value = nullptr;
                if (!detail::ArgTo<P>(arg, value)) return MessageCall::WrongArgument;
                (static_cast<T&>(c).*method)(*value);
            }
            return MessageCall::Called;
        });
        return *this;
    }

    // Lower runs earlier in each update phase; the input dispatcher uses a negative order.
    TypeBuilder& Order(int order) {
        info_.executionOrder = order;
        return *this;
    }

private:
    void AddMessage(const char* name, const char* kind,
                    std::function<MessageCall(Component&, const MessageArg&)> call) {
        MessageInfo m;
        m.name = name;
        m.parameterKind = kind;
        m.invoke = std::move(call);
        info_.messages.push_back(std::move(m));
    }
    TypeInfo& info_;
};

template <class T>
bool RegisterComponentType(const char* name, const char* baseName) {
    TypeInfo& info = TypeRegistry::Declare<T>(name, baseName);
    if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
        TypeBuilder<T> builder(info);
        T::Describe(builder);
    }
    return true;
}

#define REGISTER_COMPONENT(Type, Base)                                   \
    namespace {                                                          \
    [[maybe_unused]] const bool registered_##Type =                      \
        ::RegisterComponentType<Type>(#Type, #Base);                     \
    }
