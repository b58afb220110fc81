#pragma once
// Base of the records that serialise themselves field by field (the address, player and
// session-info records): one Serialize method visits the fields in a fixed order and both
// writes and reads them, so the two sides always agree on the layout. The record carries no
// prefix on the wire. One record must not be serialised by two threads at once.
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Velmora {

class NetByteStream;
struct NetVector2;
struct NetVector3;
struct NetVector4;
struct NetColor;
struct NetQuaternion;
struct PacketType;

class NetSerializable {
public:
    NetSerializable() = default;
    // Copies carry no serialisation in progress.
    NetSerializable(const NetSerializable&) {}
    NetSerializable& operator=(const NetSerializable&) { return *this; }
    virtual ~NetSerializable() = default;

    // Appends the record's fields to the stream, in Serialize's order.
    void Write(NetByteStream& stream);
    // Reads the record's fields from the stream; a short field takes its kind's default.
    void Read(NetByteStream& stream);

protected:
    // Calls Serialized once per field, in the record's wire order. Empty in the base.
    virtual void Serialize() {}

    // When writing, appends the field; when reading, replaces it by the value read.
    void Serialized(uint8_t& field);
    void Serialized(int8_t& field);
    void Serialized(bool& field);
    void Serialized(char16_t& field);
    void Serialized(int16_t& field);
    void Serialized(uint16_t& field);
    void Serialized(int32_t& field);
    void Serialized(uint32_t& field);
    void Serialized(int64_t& field);
    void Serialized(uint64_t& field);
    void Serialized(float& field);
    void Serialized(double& field);
    void Serialized(NetVector2& field);
    void Serialized(NetVector3& field);
    void Serialized(NetVector4& field);
    void Serialized(NetColor& field);
    void Serialized(NetQuaternion& field);
    void Serialized(PacketType& field);
    void Serialized(std::string& field);
    void Serialized(NetByteStream& field);
    void Serialized(std::vector<uint8_t>& field);
    void Serialized(std::vector<std::string>& field);
    void Serialized(std::vector<int32_t>& field);
    void Serialized(std::vector<uint32_t>& field);
    void Serialized(std::vector<int16_t>& field);
    void Serialized(std::vector<float>& field);

    // A nested record: written in place; on reading, replaced by a new record of the
    // field's type read from the stream.
    template <class R>
        requires std::derived_from<R, NetSerializable>
    void Serialized(R& record) {
        if (writing) {
            WriteRecord(record);
            return;
        }
        R fresh;
        ReadRecord(fresh);
        record = std::move(fresh);
    }

    // Any other array: int32 count, then each element by its kind.
    template <class T>
    void Serialized(std::vector<T>& values) {
        const int32_t count = SerializedCount(static_cast<int32_t>(values.size()));
        if (!writing) values.assign(static_cast<size_t>(count), T{});
        for (T& value : values) Serialized(value);
    }

    bool IsWriting() const { return writing; }

private:
    void WriteRecord(NetSerializable& record);
    void ReadRecord(NetSerializable& record);
    // Writing: appends `count` and returns it. Reading: the count read, 0 when it is short
    // or not valid (negative, or more than the bytes left).
    int32_t SerializedCount(int32_t count);

    NetByteStream* stream = nullptr;  // set only while Write or Read runs
    bool writing = false;
};

}  // namespace Velmora
