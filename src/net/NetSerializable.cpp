/*
 * Lets a record's single Serialize method serve both directions. Write and Read set the stream and
 * the direction for the length of one call, and each Serialized overload looks at that direction
 * to append its field or replace it. Calling Serialized outside such a call would use a null
 * stream.
 */
#include "net/NetSerializable.h"

#include "net/NetByteStream.h"
#include "net/NetColor.h"
#include "net/NetQuaternion.h"
#include "net/NetVector2.h"
#include "net/NetVector3.h"
#include "net/NetVector4.h"
#include "net/PacketType.h"

namespace Velmora {

namespace {

// Sets the record's serialisation state for one Write or Read and clears it afterwards.
class SerializeScope {
public:
    SerializeScope(NetByteStream*& stream, bool& writing, NetByteStream& target, bool write)
        : stream(stream), writing(writing) {
        stream = &target;
        writing = write;
    }
    // Clearing in the destructor also covers a Serialize that throws, so no record is left
    // pointing at a stream that may be gone.
    ~SerializeScope() {
        stream = nullptr;
        writing = false;
    }
    SerializeScope(const SerializeScope&) = delete;
    SerializeScope& operator=(const SerializeScope&) = delete;

private:
    NetByteStream*& stream;
    bool& writing;
};

}  // namespace

void NetSerializable::Write(NetByteStream& target) {
    SerializeScope scope(stream, writing, target, true);
    Serialize();
}

void NetSerializable::Read(NetByteStream& source) {
    SerializeScope scope(stream, writing, source, false);
    Serialize();
}

// The nested record sets and clears its own state, so the outer record's stream and direction stay
// as they were and its next field follows directly.
void NetSerializable::WriteRecord(NetSerializable& record) { record.Write(*stream); }

void NetSerializable::ReadRecord(NetSerializable& record) { record.Read(*stream); }

// The count passed in matters only when writing; a reader gets the count from the stream and sizes
// its array by it.
int32_t NetSerializable::SerializedCount(int32_t count) {
    if (writing) {
        stream->Write(count);
        return count;
    }
    return stream->ReadArrayCount("array");
}

// One body for all plain kinds keeps their two directions alike. A new kind needs a declaration in
// the header, a line below and matching Write and Read overloads in the stream.
#define VELMORA_SERIALIZED(Type)              \
    void NetSerializable::Serialized(Type& field) { \
        if (writing) {                         \
            stream->Write(field);              \
        } else {                               \
            stream->Read(field);               \
        }                                      \
    }

VELMORA_SERIALIZED(uint8_t)
VELMORA_SERIALIZED(int8_t)
VELMORA_SERIALIZED(bool)
VELMORA_SERIALIZED(char16_t)
VELMORA_SERIALIZED(int16_t)
VELMORA_SERIALIZED(uint16_t)
VELMORA_SERIALIZED(int32_t)
VELMORA_SERIALIZED(uint32_t)
VELMORA_SERIALIZED(int64_t)
VELMORA_SERIALIZED(uint64_t)
VELMORA_SERIALIZED(float)
VELMORA_SERIALIZED(double)
VELMORA_SERIALIZED(NetVector2)
VELMORA_SERIALIZED(NetVector3)
VELMORA_SERIALIZED(NetVector4)
VELMORA_SERIALIZED(NetColor)
VELMORA_SERIALIZED(NetQuaternion)
VELMORA_SERIALIZED(PacketType)
VELMORA_SERIALIZED(std::string)
VELMORA_SERIALIZED(NetByteStream)
VELMORA_SERIALIZED(std::vector<uint8_t>)
VELMORA_SERIALIZED(std::vector<std::string>)
VELMORA_SERIALIZED(std::vector<int32_t>)
VELMORA_SERIALIZED(std::vector<uint32_t>)
VELMORA_SERIALIZED(std::vector<int16_t>)
VELMORA_SERIALIZED(std::vector<float>)

#undef VELMORA_SERIALIZED

}  // namespace Velmora
