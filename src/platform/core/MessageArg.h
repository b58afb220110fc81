#pragma once
// The one argument of a message sent to an object by method name: nothing, a value of the
// engine's basic kinds, an object reference, or a record passed by reference (such as the
// toolkit's parameter records), which the receiver may write back.
#include <string>
#include <typeinfo>
#include <variant>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

class Object;

// A record passed by reference, with its type so a receiver of another type is refused.
struct RecordRef {
    void* pointer = nullptr;
    const std::type_info* type = nullptr;
};

class MessageArg {
public:
    using Value = std::variant<std::monostate, bool, int, float, Vector2, Vector3, Vector4,
                               std::string, Object*, RecordRef>;

    MessageArg() = default;
    MessageArg(bool v) : value_(v) {}
    MessageArg(int v) : value_(v) {}
    MessageArg(float v) : value_(v) {}
    MessageArg(const Vector2& v) : value_(v) {}
    MessageArg(const Vector3& v) : value_(v) {}
    MessageArg(const Vector4& v) : value_(v) {}
    MessageArg(std::string v) : value_(std::move(v)) {}
    MessageArg(const char* v) : value_(std::string(v)) {}
    MessageArg(Object* v) : value_(v) {}
    // Any other class type travels by reference. Vectors are values, also when they are
    // given as a non-const variable.
    template <class T,
              class = std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T> &&
                                       !std::is_same_v<T, std::string> &&
                                       !std::is_same_v<T, MessageArg> &&
                                       !std::is_same_v<T, Vector2> && !std::is_same_v<T, Vector3> &&
                                       !std::is_same_v<T, Vector4>>>
    MessageArg(T& record) : value_(RecordRef{&record, &typeid(T)}) {}

    const Value& value() const { return value_; }
    bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
    // The record of type T this argument refers to, or null.
    template <class T>
    T* record() const {
        auto* r = std::get_if<RecordRef>(&value_);
        return r && *r->type == typeid(T) ? static_cast<T*>(r->pointer) : nullptr;
    }
    // A short name of the kind held, for error lines.
    const char* kindName() const;

private:
    Value value_;
};

// How a message treats a missing receiver.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };
