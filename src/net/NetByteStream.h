#pragma once
// The one binary encoding of the networking library: a growable byte buffer with a write
// end (dataSize) and a read cursor, and a fixed little-endian wire form for each kind of
// value (numbers, vectors, packet types, int32-prefixed UTF-8 strings and arrays, nested
// streams, records). Reads past the data never fail the caller: they log an error and yield
// the kind's default. One stream is used by one thread at a time.
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "net/NetSerializable.h"
#include "net/PacketType.h"

namespace Velmora {

class NetByteStream {
public:
    static constexpr int32_t blockSize = 1024;  // the unit in which the buffer grows

    // An empty stream with a buffer of blockSize bytes.
    NetByteStream();
    // An empty stream with a buffer of exactly reserveSize bytes.
    explicit NetByteStream(int32_t reserveSize);
    // Reads `data` (taken over without copying): dataSize = its length, positions 0.
    explicit NetByteStream(std::vector<uint8_t> data);
    // As Attach(data, dataSize).
    NetByteStream(std::vector<uint8_t> data, int32_t dataSize);

    // Replaces the buffer by one of `size` bytes holding the first dataSize bytes; a size
    // below dataSize is an error and dataSize is used.
    void Alloc(int32_t size);
    // dataSize and both positions to 0; the buffer is kept.
    void Clear();
    // The stream now reads `data` in place (taken over without copying); positions 0.
    void Attach(std::vector<uint8_t> data);
    // The same with only the first dataSize bytes valid (at most the array's length).
    void Attach(std::vector<uint8_t> data, int32_t dataSize);
    // Drops the buffer; size and positions 0.
    void Detach();

    // The buffer itself: its size is the capacity, of which the first GetLength() bytes
    // are valid.
    const std::vector<uint8_t>& GetData() const { return data; }
    int32_t GetLength() const { return dataSize; }
    // A copy of exactly the valid bytes.
    std::vector<uint8_t> CloneData() const;

    // readPos = startReadPos (held within the data).
    void ResetReadPos();
    int32_t GetReadPos() const { return readPos; }
    void SetStartReadPos(int32_t pos) { startReadPos = pos; }
    int32_t GetLeftReadLength() const { return dataSize - readPos; }

    // Writing: appends one value in its kind's wire form.
    void Write(uint8_t value);
    void Write(int8_t value);
    void Write(bool value);
    void Write(char16_t value);  // one UTF-16 code unit
    void Write(int16_t value);
    void Write(uint16_t value);
    void Write(int32_t value);
    void Write(uint32_t value);
    void Write(int64_t value);
    void Write(uint64_t value);
    void Write(float value);
    void Write(double value);
    void Write(const NetVector2& value);
    void Write(const NetVector3& value);
    void Write(const NetVector4& value);
    void Write(const NetColor& value);
    void Write(const NetQuaternion& value);
    void Write(const PacketType& value);
    void Write(const std::string& value);  // int32 byte count, then the UTF-8 bytes
    void Write(const char* value);         // the same (keeps literals from becoming bool)
    void Write(char value) = delete;       // not a kind of the wire: use char16_t or uint8_t
    void Write(const std::vector<uint8_t>& values);
    void Write(const std::vector<std::string>& values);
    void Write(const std::vector<int32_t>& values);
    void Write(const std::vector<uint32_t>& values);
    void Write(const std::vector<int16_t>& values);
    void Write(const std::vector<float>& values);
    void Write(const NetByteStream& nested);  // int32 dataSize, then its valid bytes
    void Write(NetSerializable& record);      // the record's fields, no prefix
    // Appends each value in order.
    template <class A, class B, class... Rest>
    void Write(A&& first, B&& second, Rest&&... rest) {
        Write(std::forward<A>(first));
        Write(std::forward<B>(second), std::forward<Rest>(rest)...);
    }
    // Clear(), then Write(values...): the form packet builders use on a reused stream.
    template <class... Values>
    void ClearWrite(Values&&... values) {
        Clear();
        (Write(std::forward<Values>(values)), ...);
    }

    // Raw appends, no prefix. A length beyond what the source holds is an error and
    // appends nothing.
    void WriteBytes(const std::vector<uint8_t>& bytes);
    void WriteBytes(const std::vector<uint8_t>& bytes, int32_t length);
    void WriteBytes(const std::vector<uint8_t>& bytes, int32_t start, int32_t length);
    void WriteRawBytes(const std::vector<uint8_t>& bytes);
    void WriteRawBytes(const std::vector<uint8_t>& bytes, int32_t length);
    void WriteRawBytes(const NetByteStream& stream);
    void WriteRawBytes(const uint8_t* bytes, int32_t length);
    // Clear(), then the raw bytes.
    void Copy(const std::vector<uint8_t>& bytes);

    // Reading: the next value of the kind; a short read logs an error and yields the
    // kind's default (0, false, zero vectors and colour, the identity quaternion, packet
    // type (Session, 0), the empty string, an empty array or stream).
    // C++ containers have no null, so "nothing" for an array or a nested stream is an empty
    // one (on the wire an absent array is written as an empty one anyway); likewise values
    // are written from references, so an absent value cannot be written. Kinds are chosen
    // by overload: a type that is not a kind of the wire does not compile, which replaces
    // the run-time "unknown type" errors of Read and Write.
    void Read(uint8_t& value);
    void Read(int8_t& value);
    void Read(bool& value);
    void Read(char16_t& value);
    void Read(int16_t& value);
    void Read(uint16_t& value);
    void Read(int32_t& value);
    void Read(uint32_t& value);
    void Read(int64_t& value);
    void Read(uint64_t& value);
    void Read(float& value);
    void Read(double& value);
    void Read(NetVector2& value);
    void Read(NetVector3& value);
    void Read(NetVector4& value);
    void Read(NetColor& value);
    void Read(NetQuaternion& value);
    void Read(PacketType& value);
    void Read(std::string& value);
    void Read(std::vector<uint8_t>& values);
    // A byte array read in place: its bytes stay in this stream's buffer (valid until the
    // stream next changes) and *length is their count. The same prefix rules and messages
    // as reading a byte array; none and a length of 0 on a short read.
    const uint8_t* ReadBytesInPlace(int32_t& length);
    void Read(std::vector<std::string>& values);
    void Read(std::vector<int32_t>& values);
    void Read(std::vector<uint32_t>& values);
    void Read(std::vector<int16_t>& values);
    void Read(std::vector<float>& values);
    void Read(NetByteStream& nested);  // a new stream holding a copy of the bytes
    // A record: replaced by a new record of the same type read from the stream (the static
    // type: the records have no subclasses).
    template <class R>
        requires std::derived_from<R, NetSerializable>
    void Read(R& record) {
        record = Read<R>();
    }
    // Read<T>() for every kind above; for a record, a new record filled from the stream.
    template <class T>
    T Read() {
        if constexpr (std::is_base_of_v<NetSerializable, T>) {
            T record;
            record.Read(*this);
            return record;
        } else {
            T value{};
            Read(value);
            return value;
        }
    }

    // The wire size of a fixed-size kind (1, 2, 3, 4, 8, 12 or 16 bytes); 0 and an error
    // for the others.
    template <class T>
    static int32_t GetTypeSize();
    // What a short read of the kind yields.
    template <class T>
    static T GetDefaultValue();

private:
    friend class NetSerializable;

    // The raw append behind every write: grows the buffer to the smallest multiple of
    // blockSize that holds the bytes.
    void Append(const uint8_t* bytes, int32_t length);
    void AppendChecked(const std::vector<uint8_t>& bytes, int64_t start, int64_t length);
    // The next `size` bytes, the cursor moved past them; none (and the kind's message, the
    // cursor unmoved) when fewer are left.
    const uint8_t* Take(int32_t size, const char* kindName);
    // Reads an int32 count or length prefix of a kind: false (and the kind's message) when
    // fewer than 4 bytes are left; `valid` tells whether the prefix is usable: not negative
    // and not more than the bytes left behind it.
    bool ReadPrefix(const char* kindName, int32_t& count, bool& valid);
    // The prefix of a typed array: its count, 0 when short or not valid (message logged).
    int32_t ReadArrayCount(const char* kindName);
    static void LogShortRead(const char* what);
    static void LogUnknownType(const char* message, const char* name);

    // The name of a kind in messages, or none for a type that is not a kind of the wire.
    template <class T>
    static constexpr const char* KindName();
    // The wire size of a fixed-size kind, 0 for the others.
    template <class T>
    static constexpr int32_t FixedSize();

    std::vector<uint8_t> data;  // the buffer; its size is the capacity
    int32_t dataSize = 0;       // valid bytes, from index 0
    int32_t startReadPos = 0;
    int32_t readPos = 0;
};

template <class T>
constexpr const char* NetByteStream::KindName() {
    if constexpr (std::is_same_v<T, uint8_t>) return "byte";
    else if constexpr (std::is_same_v<T, int8_t>) return "sbyte";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, char16_t>) return "char";
    else if constexpr (std::is_same_v<T, int16_t>) return "short";
    else if constexpr (std::is_same_v<T, uint16_t>) return "ushort";
    else if constexpr (std::is_same_v<T, int32_t>) return "int";
    else if constexpr (std::is_same_v<T, uint32_t>) return "uint";
    else if constexpr (std::is_same_v<T, int64_t>) return "long";
    else if constexpr (std::is_same_v<T, uint64_t>) return "ulong";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, NetVector2>) return "Vector2";
    else if constexpr (std::is_same_v<T, NetVector3>) return "Vector3";
    else if constexpr (std::is_same_v<T, NetVector4>) return "Vector4";
    else if constexpr (std::is_same_v<T, NetColor>) return "Color";
    else if constexpr (std::is_same_v<T, NetQuaternion>) return "Quaternion";
    else if constexpr (std::is_same_v<T, PacketType>) return "PacketType";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) return "byte[]";
    else if constexpr (std::is_same_v<T, std::vector<std::string>>) return "string[]";
    else if constexpr (std::is_same_v<T, std::vector<int32_t>>) return "int[]";
    else if constexpr (std::is_same_v<T, std::vector<uint32_t>>) return "uint[]";
    else if constexpr (std::is_same_v<T, std::vector<int16_t>>) return "short[]";
    else if constexpr (std::is_same_v<T, std::vector<float>>) return "float[]";
    else if constexpr (std::is_same_v<T, NetByteStream>) return "NetByteStream";
    else return nullptr;
}

template <class T>
constexpr int32_t NetByteStream::FixedSize() {
    if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t> || std::is_same_v<T, bool>) return 1;
    else if constexpr (std::is_same_v<T, char16_t> || std::is_same_v<T, int16_t> || std::is_same_v<T, uint16_t>) return 2;
    else if constexpr (std::is_same_v<T, PacketType>) return 3;
    else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> || std::is_same_v<T, float>) return 4;
    else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> || std::is_same_v<T, double>) return 8;
    else if constexpr (std::is_same_v<T, NetVector2>) return 8;
    else if constexpr (std::is_same_v<T, NetVector3>) return 12;
    else if constexpr (std::is_same_v<T, NetVector4> || std::is_same_v<T, NetColor> || std::is_same_v<T, NetQuaternion>) return 16;
    else return 0;
}

template <class T>
int32_t NetByteStream::GetTypeSize() {
    constexpr int32_t size = FixedSize<T>();
    if constexpr (size == 0) {
        if constexpr (KindName<T>() != nullptr) {
            LogUnknownType("NetByteStream.GetTypeSize: unknown type ", KindName<T>());
        } else {
            LogUnknownType("NetByteStream.GetTypeSize: unknown type ", typeid(T).name());
        }
    }
    return size;
}

template <class T>
T NetByteStream::GetDefaultValue() {
    if constexpr (std::is_same_v<T, PacketType>) {
        return PacketType(PacketClass::Session, 0);
    } else {
        if constexpr (KindName<T>() == nullptr) {
            LogUnknownType("NetByteStream.GetDefaultValue: unknown type ", typeid(T).name());
        }
        return T{};
    }
}

}  // namespace Velmora
