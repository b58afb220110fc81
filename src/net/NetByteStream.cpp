/*
 * Turns values into little-endian bytes and back over one growable buffer. A write encodes into a
 * small local array, or points at the source bytes, and ends in Append, which grows the buffer and
 * advances dataSize. A read goes through Take for fixed-size kinds or ReadPrefix for
 * length-prefixed ones, and both advance readPos. The wire carries no type marks, so a reader must
 * ask for the same kinds in the same order as they were written. Writing leaves readPos alone, so
 * a stream can be read from its start after it is filled.
 */
#include "net/NetByteStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "net/NetColor.h"
#include "net/NetQuaternion.h"
#include "net/NetVector2.h"
#include "net/NetVector3.h"
#include "net/NetVector4.h"
#include "net/QorNet.h"

namespace Velmora {

namespace {

// Sizes and positions are int32, so a stream holds at most 2^31 - 1 bytes; an append that
// would pass that is refused (logged) rather than overflowing the size.
constexpr int64_t maxStreamSize = std::numeric_limits<int32_t>::max();

// Shifting the value instead of copying its memory gives the same bytes on any host byte order:
// uint16_t 0x012C (300) becomes 2C 01. U should be unsigned, which is why the signed Write
// overloads cast first.
template <class U>
void PutLE(uint8_t* out, U value) {
    for (size_t i = 0; i < sizeof(U); ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The inverse of PutLE: 2C 01 gives 0x2C | (0x01 << 8) = 300. The caller guarantees sizeof(U)
// readable bytes.
template <class U>
U GetLE(const uint8_t* in) {
    U value = 0;
    // Each byte is widened to U before the shift. Left as a plain int, it could not be shifted by
    // the 32 to 56 bits that the upper half of a uint64_t needs. The outer cast narrows the
    // promoted result back for 16-bit U.
    for (size_t i = 0; i < sizeof(U); ++i) value = static_cast<U>(value | (static_cast<U>(in[i]) << (8 * i)));
    return value;
}

// The four casts below keep the exact bit pattern, so negative zero and infinities survive the
// trip. 1.0f is 0x3F800000 and travels as 00 00 80 3F.
uint32_t FloatBits(float value) { return std::bit_cast<uint32_t>(value); }
float BitsFloat(uint32_t bits) { return std::bit_cast<float>(bits); }
uint64_t DoubleBits(double value) { return std::bit_cast<uint64_t>(value); }
double BitsDouble(uint64_t bits) { return std::bit_cast<double>(bits); }

// Decodes UTF-8 bytes into valid UTF-8 text: each ill-formed sequence (the longest prefix of
// a valid sequence, or a single stray byte) becomes U+FFFD, so that text received from the
// network is always well formed, as a UTF-8 decoder with replacement yields it.
std::string DecodeUtf8(const uint8_t* bytes, int32_t length) {
    static const char replacement[] = "\xEF\xBF\xBD";
    std::string out;
    // Only a first estimate: a replacement takes three bytes, so one bad input byte can make the
    // text longer than the input. The length must not be negative, which the prefix check in the
    // string Read ensures.
    out.reserve(static_cast<size_t>(length));
    int32_t i = 0;
    while (i < length) {
        const uint8_t lead = bytes[i];
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        int trail = 0;
        // The range allowed for the second byte. Some lead bytes narrow it, because that is where
        // overlong forms, surrogates and values above U+10FFFF show; later bytes use the full
        // 80..BF.
        uint8_t low = 0x80;
        uint8_t high = 0xBF;
        // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
        if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1;
        } else if (lead == 0xE0) {
            // E0 followed by 80..9F would encode a value below U+0800, which fits in two bytes.
            trail = 2, low = 0xA0;
        } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
            trail = 2;
        } else if (lead == 0xED) {
            // ED followed by A0..BF would encode the surrogates U+D800..U+DFFF, which are not
            // valid in UTF-8.
            trail = 2, high = 0x9F;
        } else if (lead == 0xF0) {
            // F0 followed by 80..8F would encode a value below U+10000, which fits in three bytes.
            trail = 3, low = 0x90;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            trail = 3;
        } else if (lead == 0xF4) {
            // F4 followed by 90 or more would pass U+10FFFF, the last code point.
            trail = 3, high = 0x8F;
        } else {
            // Reached by a stray continuation byte (80..BF), by C0 and C1, and by F5..FF. Each
            // gives one replacement of its own.
            out += replacement;
            ++i;
            continue;
        }
        int32_t next = i + 1;
        bool complete = true;
        // On a bad byte, next stays on it. For E2 82 41, 82 is accepted and 41 fails, so E2 82
        // becomes one U+FFFD and 41 is then decoded as the letter A.
        for (int k = 0; k < trail; ++k, ++next) {
            const uint8_t lo = k == 0 ? low : 0x80;
            const uint8_t hi = k == 0 ? high : 0xBF;
            if (next >= length || bytes[next] < lo || bytes[next] > hi) {
                complete = false;
                break;
            }
        }
        if (complete) {
            out.append(reinterpret_cast<const char*>(bytes + i), static_cast<size_t>(trail + 1));
        } else {
            out += replacement;  // the byte that broke the sequence starts the next one
        }
        // At least i + 1 even when the first trail byte fails, so the loop makes progress on every
        // input.
        i = next;
    }
    return out;
}

}  // namespace

// --- construction and buffer management ---

NetByteStream::NetByteStream() : data(blockSize) {}

// Starts from an empty buffer with dataSize 0, so a negative reserveSize is logged by Alloc and
// gives a buffer of 0 bytes.
NetByteStream::NetByteStream(int32_t reserveSize) { Alloc(reserveSize); }

NetByteStream::NetByteStream(std::vector<uint8_t> bytes) { Attach(std::move(bytes)); }

NetByteStream::NetByteStream(std::vector<uint8_t> bytes, int32_t size) { Attach(std::move(bytes), size); }

void NetByteStream::Alloc(int32_t size) {
    if (size < dataSize) {
        QorNet::InternalLogError("NetByteStream.Alloc: size < dataSize");
        size = dataSize;
    }
    // The new buffer is complete before the swap, so a failed allocation leaves the stream as it
    // was. Pointers obtained from Take or ReadBytesInPlace are invalid afterwards; readPos is an
    // index and stays right.
    std::vector<uint8_t> bigger(static_cast<size_t>(size));
    std::copy_n(data.begin(), dataSize, bigger.begin());
    data.swap(bigger);
}

// Old bytes stay in the buffer beyond dataSize, where reads do not reach them, and the next writes
// overwrite them without allocating.
void NetByteStream::Clear() {
    dataSize = 0;
    startReadPos = 0;
    readPos = 0;
}

void NetByteStream::Attach(std::vector<uint8_t> bytes) {
    const auto length = static_cast<int32_t>(std::min<size_t>(bytes.size(), maxStreamSize));
    Attach(std::move(bytes), length);
}

void NetByteStream::Attach(std::vector<uint8_t> bytes, int32_t size) {
    // Must be measured before the move below, which takes the contents out of bytes.
    const auto length = static_cast<int32_t>(std::min<size_t>(bytes.size(), maxStreamSize));
    // A negative size would put the valid data before the buffer: no data is valid then.
    if (size < 0) {
        QorNet::InternalLogError("NetByteStream.Attach: negative dataSize: " + std::to_string(size));
        size = 0;
    }
    if (length < size) {
        QorNet::InternalLogError("NetByteStream.Attach: dataSize too big: " + std::to_string(size) +
                                 ",  max is " + std::to_string(length));
        size = length;
    }
    data = std::move(bytes);
    dataSize = size;
    startReadPos = 0;
    readPos = 0;
}

void NetByteStream::Detach() {
    // Swapping with a temporary releases the memory, whereas clear() on the vector would keep its
    // capacity. The stream can still be written to: Append allocates again.
    std::vector<uint8_t>().swap(data);
    dataSize = 0;
    startReadPos = 0;
    readPos = 0;
}

std::vector<uint8_t> NetByteStream::CloneData() const {
    return std::vector<uint8_t>(data.begin(), data.begin() + dataSize);
}

// SetStartReadPos only stores the position; it takes effect on the cursor here.
void NetByteStream::ResetReadPos() {
    // A start position outside the data (set before the data shrank, or negative) would
    // let the cursor read outside the buffer; it is held within 0 .. dataSize.
    readPos = std::clamp(startReadPos, 0, dataSize);
}

// --- raw appends ---

void NetByteStream::Append(const uint8_t* bytes, int32_t length) {
    // Returning here also keeps the data() pointer of an empty vector, which may be null, away
    // from memmove.
    if (length <= 0) return;
    // Summed in 64 bits, since two int32 values near the limit would overflow before the check.
    const int64_t needed = static_cast<int64_t>(dataSize) + length;
    if (needed > maxStreamSize) {
        QorNet::InternalLogError("NetByteStream.WriteBytes: stream would exceed 2 GB");
        return;
    }
    // Declared outside the block below because bytes may point into it until the memmove.
    std::vector<uint8_t> own;
    if (static_cast<int64_t>(data.size()) - dataSize < length) {
        // The source may be this stream's own buffer, which Alloc replaces.
        if (!data.empty() && bytes >= data.data() && bytes < data.data() + data.size()) {
            // Has to happen before Alloc, which frees the buffer that bytes points into.
            own.assign(bytes, bytes + length);
            bytes = own.data();
        }
        // Rounds up to whole blocks: with dataSize 1000 and length 100, needed is 1100 and (1100 +
        // 1023) / 1024 * 1024 gives 2048. Near the limit the rounding reaches 2^31, one more than
        // int32 holds, so the next line caps it.
        const int64_t rounded = (needed + blockSize - 1) / blockSize * blockSize;
        Alloc(static_cast<int32_t>(std::min(rounded, maxStreamSize)));
    }
    // When there was room, the source can still lie in this same buffer and reach past dataSize,
    // so the ranges may overlap; memmove allows that.
    std::memmove(data.data() + dataSize, bytes, static_cast<size_t>(length));
    dataSize += length;
}

void NetByteStream::AppendChecked(const std::vector<uint8_t>& bytes, int64_t start, int64_t length) {
    // The parameters are 64-bit so that start + length cannot wrap for the int32 callers. Start 2
    // with length 3 on a vector of 4 bytes gives 5 > 4 and is refused whole, not shortened.
    if (start < 0 || length < 0 || start + length > static_cast<int64_t>(bytes.size())) {
        QorNet::InternalLogError("NetByteStream.WriteBytes: newDataLength > newData.Length");
        return;
    }
    // Needed before the cast to int32 below, which would otherwise change the length.
    if (length > maxStreamSize) {
        QorNet::InternalLogError("NetByteStream.WriteBytes: stream would exceed 2 GB");
        return;
    }
    Append(bytes.data() + start, static_cast<int32_t>(length));
}

void NetByteStream::WriteBytes(const std::vector<uint8_t>& bytes) {
    AppendChecked(bytes, 0, static_cast<int64_t>(bytes.size()));
}

void NetByteStream::WriteBytes(const std::vector<uint8_t>& bytes, int32_t length) { AppendChecked(bytes, 0, length); }

void NetByteStream::WriteBytes(const std::vector<uint8_t>& bytes, int32_t start, int32_t length) {
    AppendChecked(bytes, start, length);
}

void NetByteStream::WriteRawBytes(const std::vector<uint8_t>& bytes) { WriteBytes(bytes); }

void NetByteStream::WriteRawBytes(const std::vector<uint8_t>& bytes, int32_t length) { WriteBytes(bytes, length); }

// Passing the stream itself doubles its contents: dataSize is passed by value and Append copies
// the source before replacing the buffer.
void NetByteStream::WriteRawBytes(const NetByteStream& stream) { Append(stream.data.data(), stream.dataSize); }

void NetByteStream::WriteRawBytes(const uint8_t* bytes, int32_t length) {
    // Zero and negative lengths pass this test and are ignored by Append.
    if (length > 0 && !bytes) {
        QorNet::InternalLogError("NetByteStream.WriteBytes: newDataLength > newData.Length");
        return;
    }
    Append(bytes, length);
}

// The stream is cleared first, so if the append is refused it ends up empty, not with its former
// contents.
void NetByteStream::Copy(const std::vector<uint8_t>& bytes) {
    Clear();
    WriteBytes(bytes);
}

// --- writing ---

void NetByteStream::Write(uint8_t value) { Append(&value, 1); }

void NetByteStream::Write(int8_t value) { Write(static_cast<uint8_t>(value)); }

void NetByteStream::Write(bool value) { Write(static_cast<uint8_t>(value ? 1 : 0)); }

void NetByteStream::Write(char16_t value) { Write(static_cast<uint16_t>(value)); }

void NetByteStream::Write(int16_t value) { Write(static_cast<uint16_t>(value)); }

void NetByteStream::Write(uint16_t value) {
    uint8_t bytes[2];
    PutLE(bytes, value);
    // The value goes in as one append, so at the size limit it is stored whole or not at all.
    Append(bytes, 2);
}

void NetByteStream::Write(int32_t value) { Write(static_cast<uint32_t>(value)); }

void NetByteStream::Write(uint32_t value) {
    uint8_t bytes[4];
    PutLE(bytes, value);
    Append(bytes, 4);
}

void NetByteStream::Write(int64_t value) { Write(static_cast<uint64_t>(value)); }

void NetByteStream::Write(uint64_t value) {
    uint8_t bytes[8];
    PutLE(bytes, value);
    Append(bytes, 8);
}

void NetByteStream::Write(float value) { Write(FloatBits(value)); }

void NetByteStream::Write(double value) { Write(DoubleBits(value)); }

// Resolves to the variadic Write, which appends the components one by one from the left. The
// matching Read lists its parts in the same order, and the two must change together.
void NetByteStream::Write(const NetVector2& value) { Write(value.x, value.y); }

void NetByteStream::Write(const NetVector3& value) { Write(value.x, value.y, value.z); }

void NetByteStream::Write(const NetVector4& value) { Write(value.x, value.y, value.z, value.w); }

void NetByteStream::Write(const NetColor& value) { Write(value.r, value.g, value.b, value.a); }

void NetByteStream::Write(const NetQuaternion& value) { Write(value.x, value.y, value.z, value.w); }

void NetByteStream::Write(const PacketType& value) {
    // One byte for the class, followed by packetType; Read takes the pair back as 3 bytes.
    Write(static_cast<uint8_t>(value.packetClass));
    Write(value.packetType);
}

void NetByteStream::Write(const std::string& value) {
    if (value.size() > static_cast<size_t>(maxStreamSize)) {
        QorNet::InternalLogError("NetByteStream.WriteBytes: stream would exceed 2 GB");
        return;
    }
    const auto length = static_cast<int32_t>(value.size());
    // The prefix counts bytes, not characters: a string holding only é is written as 02 00 00 00
    // C3 A9. The bytes are not checked here; ill-formed UTF-8 is replaced on reading.
    Write(length);
    Append(reinterpret_cast<const uint8_t*>(value.data()), length);
}

// Null is written like the empty string, as four zero bytes.
void NetByteStream::Write(const char* value) { Write(std::string(value != nullptr ? value : "")); }

void NetByteStream::Write(const std::vector<uint8_t>& values) {
    Write(static_cast<int32_t>(values.size()));
    WriteBytes(values);
}

// Every string has its own prefix after the array count: "a" and "bc" take 4 + 5 + 6 = 15 bytes.
void NetByteStream::Write(const std::vector<std::string>& values) {
    Write(static_cast<int32_t>(values.size()));
    for (const std::string& value : values) Write(value);
}

// As in the typed arrays below, the prefix counts elements, not bytes: two values give the count 2
// and 12 bytes in all.
void NetByteStream::Write(const std::vector<int32_t>& values) {
    Write(static_cast<int32_t>(values.size()));
    for (int32_t value : values) Write(value);
}

void NetByteStream::Write(const std::vector<uint32_t>& values) {
    Write(static_cast<int32_t>(values.size()));
    for (uint32_t value : values) Write(value);
}

void NetByteStream::Write(const std::vector<int16_t>& values) {
    Write(static_cast<int32_t>(values.size()));
    for (int16_t value : values) Write(value);
}

void NetByteStream::Write(const std::vector<float>& values) {
    Write(static_cast<int32_t>(values.size()));
    for (float value : values) Write(value);
}

void NetByteStream::Write(const NetByteStream& nested) {
    const int32_t length = nested.dataSize;  // taken first: the stream may be this one
    Write(length);
    // The pointer is fetched after the prefix is written, because that write may have replaced the
    // buffer if nested is this stream.
    Append(nested.data.data(), length);
}

void NetByteStream::Write(NetSerializable& record) { record.Write(*this); }

// --- reading ---

void NetByteStream::LogShortRead(const char* what) {
    QorNet::InternalLogError(std::string("NetByteStream.Read: ") + what + " - not enough data in buffer for read");
}

// Called by the GetTypeSize and GetDefaultValue templates, so the header does not need QorNet.h.
void NetByteStream::LogUnknownType(const char* message, const char* name) {
    QorNet::InternalLogError(std::string(message) + name);
}

const uint8_t* NetByteStream::Take(int32_t size, const char* kindName) {
    // Compares with the bytes left instead of adding size to readPos. Since a failed read leaves
    // the cursor in place, a smaller one may still succeed: with 3 bytes left an int yields 0, yet
    // a following byte read gets real data.
    if (dataSize - readPos < size) {
        LogShortRead(kindName);
        return nullptr;
    }
    const uint8_t* bytes = data.data() + readPos;
    readPos += size;
    return bytes;
}

bool NetByteStream::ReadPrefix(const char* kindName, int32_t& count, bool& valid) {
    if (dataSize - readPos < 4) {
        LogShortRead((std::string(kindName) + " length").c_str());
        return false;
    }
    // A prefix with the top bit set turns negative, so FF FF FF FF is -1 and fails the test below.
    count = static_cast<int32_t>(GetLE<uint32_t>(data.data() + readPos));
    readPos += 4;
    // The cursor is already past the prefix, so only the bytes behind it count. For strings, byte
    // arrays and nested streams this test is exact. For typed arrays, whose elements take more
    // than one byte, it is only an upper bound on what gets allocated.
    valid = count >= 0 && count <= dataSize - readPos;
    return true;
}

int32_t NetByteStream::ReadArrayCount(const char* kindName) {
    int32_t count = 0;
    bool valid = false;
    // ReadPrefix has already logged this case, while an unusable count is left for the caller to
    // log.
    if (!ReadPrefix(kindName, count, valid)) return 0;
    if (!valid) {
        // A count beyond the bytes left cannot be real; nothing is allocated for it.
        // The prefix stays read, as for the other prefixed kinds.
        LogShortRead((std::string(kindName) + " length").c_str());
        return 0;
    }
    return count;
}

void NetByteStream::Read(uint8_t& value) {
    const uint8_t* bytes = Take(1, "byte");
    value = bytes ? bytes[0] : 0;
}

void NetByteStream::Read(int8_t& value) {
    const uint8_t* bytes = Take(1, "sbyte");
    value = bytes ? static_cast<int8_t>(bytes[0]) : 0;
}

void NetByteStream::Read(bool& value) {
    const uint8_t* bytes = Take(1, "bool");
    // Accepts any nonzero byte as true, although Write produces only 0 and 1.
    value = bytes ? bytes[0] != 0 : false;
}

void NetByteStream::Read(char16_t& value) {
    const uint8_t* bytes = Take(2, "char");
    value = bytes ? static_cast<char16_t>(GetLE<uint16_t>(bytes)) : u'\0';
}

void NetByteStream::Read(int16_t& value) {
    const uint8_t* bytes = Take(2, "short");
    // The unsigned 16 bits are reinterpreted as signed, so FF FF becomes -1.
    value = bytes ? static_cast<int16_t>(GetLE<uint16_t>(bytes)) : int16_t{0};
}

void NetByteStream::Read(uint16_t& value) {
    const uint8_t* bytes = Take(2, "ushort");
    value = bytes ? GetLE<uint16_t>(bytes) : uint16_t{0};
}

void NetByteStream::Read(int32_t& value) {
    const uint8_t* bytes = Take(4, "int");
    value = bytes ? static_cast<int32_t>(GetLE<uint32_t>(bytes)) : 0;
}

void NetByteStream::Read(uint32_t& value) {
    const uint8_t* bytes = Take(4, "uint");
    value = bytes ? GetLE<uint32_t>(bytes) : 0u;
}

void NetByteStream::Read(int64_t& value) {
    const uint8_t* bytes = Take(8, "long");
    value = bytes ? static_cast<int64_t>(GetLE<uint64_t>(bytes)) : 0;
}

void NetByteStream::Read(uint64_t& value) {
    const uint8_t* bytes = Take(8, "ulong");
    value = bytes ? GetLE<uint64_t>(bytes) : 0u;
}

void NetByteStream::Read(float& value) {
    const uint8_t* bytes = Take(4, "float");
    value = bytes ? BitsFloat(GetLE<uint32_t>(bytes)) : 0.0f;
}

void NetByteStream::Read(double& value) {
    const uint8_t* bytes = Take(8, "double");
    value = bytes ? BitsDouble(GetLE<uint64_t>(bytes)) : 0.0;
}

namespace {

// Decodes n consecutive little-endian floats, or none when `bytes` is none.
void GetFloats(const uint8_t* bytes, float* out[], int n) {
    // Callers take the bytes of all components at once, so a value is read whole or zeroed whole.
    // A Vector3 with 8 bytes left becomes three zeros and the cursor does not move.
    for (int i = 0; i < n; ++i) *out[i] = bytes ? BitsFloat(GetLE<uint32_t>(bytes + 4 * i)) : 0.0f;
}

}  // namespace

void NetByteStream::Read(NetVector2& value) {
    float* parts[] = {&value.x, &value.y};
    GetFloats(Take(8, "Vector2"), parts, 2);
}

void NetByteStream::Read(NetVector3& value) {
    float* parts[] = {&value.x, &value.y, &value.z};
    GetFloats(Take(12, "Vector3"), parts, 3);
}

void NetByteStream::Read(NetVector4& value) {
    float* parts[] = {&value.x, &value.y, &value.z, &value.w};
    GetFloats(Take(16, "Vector4"), parts, 4);
}

void NetByteStream::Read(NetColor& value) {
    float* parts[] = {&value.r, &value.g, &value.b, &value.a};
    GetFloats(Take(16, "Color"), parts, 4);
}

void NetByteStream::Read(NetQuaternion& value) {
    const uint8_t* bytes = Take(16, "Quaternion");
    // Handled apart from the other vector kinds because GetFloats would give four zeros, while the
    // default here is a default-constructed quaternion.
    if (bytes == nullptr) {
        value = NetQuaternion{};
        return;
    }
    float* parts[] = {&value.x, &value.y, &value.z, &value.w};
    GetFloats(bytes, parts, 4);
}

void NetByteStream::Read(PacketType& value) {
    // Class and type are taken together, so a packet cut after its class byte yields the default
    // pair instead of half of a real one.
    const uint8_t* bytes = Take(3, "PacketType");
    if (bytes == nullptr) {
        value = PacketType(PacketClass::Session, 0);
        return;
    }
    value = PacketType(static_cast<PacketClass>(bytes[0]), static_cast<int16_t>(GetLE<uint16_t>(bytes + 1)));
}

void NetByteStream::Read(std::string& value) {
    // Cleared up front so that both error returns leave an empty string. After an unusable length
    // the prefix stays consumed, and the next read starts right behind it.
    value.clear();
    int32_t length = 0;
    bool valid = false;
    if (!ReadPrefix("string", length, valid)) return;
    if (!valid) {
        LogShortRead("string data");
        return;
    }
    value = DecodeUtf8(data.data() + readPos, length);
    // Advances by the wire length, not by value.size(), which is larger when the decoder put in
    // replacements.
    readPos += length;
}

void NetByteStream::Read(std::vector<uint8_t>& values) {
    values.clear();
    int32_t length = 0;
    bool valid = false;
    if (!ReadPrefix("byte[]", length, valid)) return;
    if (!valid) {
        LogShortRead("byte[] data");
        return;
    }
    values.assign(data.begin() + readPos, data.begin() + readPos + length);
    readPos += length;
}

const uint8_t* NetByteStream::ReadBytesInPlace(int32_t& length) {
    length = 0;
    int32_t count = 0;
    bool valid = false;
    if (!ReadPrefix("byte[]", count, valid)) return nullptr;
    if (!valid) {
        LogShortRead("byte[] data");
        return nullptr;
    }
    // Not null even for an array of 0 bytes, because the buffer holds at least the prefix just
    // read. A caller can thus tell an empty array from a failed read.
    const uint8_t* bytes = data.data() + readPos;
    readPos += count;
    length = count;
    return bytes;
}

void NetByteStream::Read(std::vector<std::string>& values) {
    values.assign(static_cast<size_t>(ReadArrayCount("string[]")), std::string());
    // A string that fails to read becomes empty and the loop goes on, so the vector keeps the
    // announced number of elements.
    for (std::string& value : values) Read(value);
}

void NetByteStream::Read(std::vector<int32_t>& values) {
    // The count may pass although the data is short: a count of 10 with 12 bytes left gives three
    // real values, then seven zeros, each logged as a short read.
    values.assign(static_cast<size_t>(ReadArrayCount("int[]")), 0);
    for (int32_t& value : values) Read(value);
}

void NetByteStream::Read(std::vector<uint32_t>& values) {
    values.assign(static_cast<size_t>(ReadArrayCount("uint[]")), 0u);
    for (uint32_t& value : values) Read(value);
}

void NetByteStream::Read(std::vector<int16_t>& values) {
    values.assign(static_cast<size_t>(ReadArrayCount("short[]")), int16_t{0});
    for (int16_t& value : values) Read(value);
}

void NetByteStream::Read(std::vector<float>& values) {
    values.assign(static_cast<size_t>(ReadArrayCount("float[]")), 0.0f);
    for (float& value : values) Read(value);
}

void NetByteStream::Read(NetByteStream& nested) {
    int32_t length = 0;
    bool valid = false;
    if (!ReadPrefix("NetByteStream", length, valid)) {
        // Replaces the whole target, including its old contents and positions, with a stream that
        // has a buffer of 0 bytes.
        nested = NetByteStream(0);
        return;
    }
    if (!valid) {
        LogShortRead("NetByteStream data");
        nested = NetByteStream(0);
        return;
    }
    // Built separately and moved in last because nested may be this very stream, whose buffer and
    // cursor are still needed until then. The result has its own buffer and starts reading at 0.
    NetByteStream copy;
    copy.Append(data.data() + readPos, length);
    readPos += length;
    nested = std::move(copy);
}

}  // namespace Velmora
