// The byte stream's wire forms, short and malformed reads, and buffer management.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "NetLogCapture.h"
#include "net/NetByteStream.h"
#include "net/NetColor.h"
#include "net/NetQuaternion.h"
#include "net/NetVector2.h"
#include "net/NetVector3.h"
#include "net/NetVector4.h"
#include "net/PacketType.h"

using namespace Velmora;
using Bytes = std::vector<uint8_t>;

namespace {

// The bytes written so far. GetData() is the whole buffer, whose size is capacity (1024 after a
// single byte is written), so the wire checks compare the clone instead.
Bytes Valid(const NetByteStream& stream) { return stream.CloneData(); }

// The complete log line of a failed read. The tests compare it in full, so changing the stream's
// wording or a kind's name here breaks every short-read check.
std::string ShortReadError(const std::string& what) {
    return "#Velmora ERROR NetByteStream.Read: " + what + " - not enough data in buffer for read";
}

// Writes `value`, checks the exact bytes, reads them back; then reads every truncation of
// those bytes and checks the default, the single logged error and the unmoved cursor.
template <class T>
void CheckFixedKind(const char* kind, const T& value, const Bytes& wire, const T& shortValue) {
    // The kind serves twice: it labels a failure in the test output, and it is the name the stream
    // must use for this type in its error.
    SCOPED_TRACE(kind);
    NetByteStream out;
    out.Write(value);
    EXPECT_EQ(Valid(out), wire);

    NetByteStream in(wire);
    EXPECT_EQ(in.Read<T>(), value);
    EXPECT_EQ(in.GetReadPos(), static_cast<int32_t>(wire.size()));
    // The declared size must equal what Write produced, for example 3 for a PacketType and 16 for
    // a Vector4.
    EXPECT_EQ(NetByteStream::GetTypeSize<T>(), static_cast<int32_t>(wire.size()));

    // The cut runs from 0 to one byte short of the full value. An int is tried with 0, 1, 2 and 3
    // bytes, a one-byte kind with the empty buffer alone.
    for (size_t cut = 0; cut < wire.size(); ++cut) {
        // A new capture for every cut, so that the comparison below proves exactly one error per
        // failed read rather than a running total.
        NetLogCapture log;
        NetByteStream truncated(Bytes(wire.begin(), wire.begin() + cut));
        EXPECT_EQ(truncated.Read<T>(), shortValue) << "cut " << cut;
        EXPECT_EQ(truncated.GetReadPos(), 0) << "cut " << cut;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{ShortReadError(kind)}) << "cut " << cut;
    }
}

}  // namespace

TEST(NetByteStream, FixedKindsHaveTheirLittleEndianFormsAndShortReadDefaults) {
    CheckFixedKind<uint8_t>("byte", 0xAB, {0xAB}, 0);
    CheckFixedKind<int8_t>("sbyte", -2, {0xFE}, 0);
    CheckFixedKind<bool>("bool", true, {0x01}, false);
    CheckFixedKind<bool>("bool", false, {0x00}, false);
    // A char travels as one 16-bit unit, low byte first: 0x0416 becomes 16 04.
    CheckFixedKind<char16_t>("char", u'\u0416', {0x16, 0x04}, u'\0');
    CheckFixedKind<int16_t>("short", -2, {0xFE, 0xFF}, 0);
    CheckFixedKind<uint16_t>("ushort", 0xBEEF, {0xEF, 0xBE}, 0);
    // Four different bytes show the byte order. The -1 below reads the same in either order and
    // checks only the sign.
    CheckFixedKind<int32_t>("int", 0x12345678, {0x78, 0x56, 0x34, 0x12}, 0);
    CheckFixedKind<int32_t>("int", -1, {0xFF, 0xFF, 0xFF, 0xFF}, 0);
    CheckFixedKind<uint32_t>("uint", 0xDEADBEEF, {0xEF, 0xBE, 0xAD, 0xDE}, 0);
    CheckFixedKind<int64_t>("long", -2, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0);
    CheckFixedKind<uint64_t>("ulong", 0x0102030405060708ull, {8, 7, 6, 5, 4, 3, 2, 1}, 0);
    // 1.0f has the bit pattern 0x3F800000, sent low byte first as 00 00 80 3F. The vector, color
    // and quaternion rows repeat this form once per component, with no count in front.
    CheckFixedKind<float>("float", 1.0f, {0x00, 0x00, 0x80, 0x3F}, 0.0f);
    CheckFixedKind<double>("double", -2.0, {0, 0, 0, 0, 0, 0, 0x00, 0xC0}, 0.0);
    CheckFixedKind<NetVector2>("Vector2", {1.0f, -2.0f}, {0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0}, {});
    CheckFixedKind<NetVector3>("Vector3", {1.0f, 2.0f, -2.0f},
                               {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0, 0xC0}, {});
    CheckFixedKind<NetVector4>("Vector4", {0.0f, 1.0f, 2.0f, 1.0f},
                               {0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x80, 0x3F}, {});
    CheckFixedKind<NetColor>("Color", {1.0f, 0.0f, 0.0f, 1.0f},
                             {0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F}, {});
    // The short-read default is the identity rotation, with 1 in the last component, not four
    // zeros. This is why the expected default is passed in instead of being taken as T{}.
    CheckFixedKind<NetQuaternion>("Quaternion", {0.0f, 0.0f, 1.0f, 0.0f},
                                  {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0},
                                  NetQuaternion{0.0f, 0.0f, 0.0f, 1.0f});
    // One byte for the class, then a signed 16-bit number with its low byte first: 1 and 9 give 01
    // 09 00. The next case has a negative number, -2, which gives FE FF.
    CheckFixedKind<PacketType>("PacketType", PacketType(PacketClass::SessionInitialize, 9), {0x01, 0x09, 0x00},
                               PacketType(PacketClass::Session, 0));
    CheckFixedKind<PacketType>("PacketType", PacketType(PacketClass::Custom, -2), {0x00, 0xFE, 0xFF},
                               PacketType(PacketClass::Session, 0));
}

// Writing true yields 01, but the reader must not compare with 1: 07 counts as true as well.
TEST(NetByteStream, AnyNonZeroByteReadsAsTrue) {
    NetByteStream in(Bytes{0x07, 0x00});
    EXPECT_TRUE(in.Read<bool>());
    EXPECT_FALSE(in.Read<bool>());
}

TEST(NetByteStream, PrefixedKindsCarryAnInt32CountOrLength) {
    struct Case {
        const char* name;
        std::function<void(NetByteStream&)> write;
        // Both the expected output of write and the input of readBack. The reader is thus checked
        // against fixed bytes, and matching mistakes in writer and reader cannot cancel out.
        Bytes wire;
        std::function<void(NetByteStream&)> readBack;
    };
    // The string array case captures this vector by reference, so it has to be declared before the
    // table and outlive it.
    const std::vector<std::string> strings = {"a", ""};
    const std::vector<Case> cases = {
        {"string abc", [](NetByteStream& s) { s.Write("abc"); }, {3, 0, 0, 0, 'a', 'b', 'c'},
         [](NetByteStream& s) { EXPECT_EQ(s.Read<std::string>(), "abc"); }},
        {"empty string", [](NetByteStream& s) { s.Write(std::string()); }, {0, 0, 0, 0},
         [](NetByteStream& s) { EXPECT_EQ(s.Read<std::string>(), ""); }},
        // Two characters that take five UTF-8 bytes, then a value behind them.
        {"multi-byte string", [](NetByteStream& s) { s.Write(std::string("\xC3\xB1\xE2\x82\xAC"), int16_t{7}); },
         {5, 0, 0, 0, 0xC3, 0xB1, 0xE2, 0x82, 0xAC, 7, 0},
         [](NetByteStream& s) {
             // The prefix 5 counts bytes, not characters. Reading the 7 afterwards proves that the
             // cursor moved by 4 + 5 bytes; a count of 2 characters would leave it inside the
             // text.
             EXPECT_EQ(s.Read<std::string>(), "\xC3\xB1\xE2\x82\xAC");
             EXPECT_EQ(s.Read<int16_t>(), 7);
         }},
        {"byte array", [](NetByteStream& s) { s.Write(Bytes{1, 2}); }, {2, 0, 0, 0, 1, 2},
         [](NetByteStream& s) { EXPECT_EQ(s.Read<Bytes>(), (Bytes{1, 2})); }},
        {"string array", [&](NetByteStream& s) { s.Write(strings); }, {2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 0},
         [&](NetByteStream& s) { EXPECT_EQ(s.Read<std::vector<std::string>>(), strings); }},
        {"int array", [](NetByteStream& s) { s.Write(std::vector<int32_t>{1, -1}); },
         {2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
         [](NetByteStream& s) { EXPECT_EQ(s.Read<std::vector<int32_t>>(), (std::vector<int32_t>{1, -1})); }},
        {"uint array", [](NetByteStream& s) { s.Write(std::vector<uint32_t>{0x01020304u}); }, {1, 0, 0, 0, 4, 3, 2, 1},
         [](NetByteStream& s) { EXPECT_EQ(s.Read<std::vector<uint32_t>>(), (std::vector<uint32_t>{0x01020304u})); }},
        {"short array", [](NetByteStream& s) { s.Write(std::vector<int16_t>{-2, 3}); }, {2, 0, 0, 0, 0xFE, 0xFF, 3, 0},
         [](NetByteStream& s) { EXPECT_EQ(s.Read<std::vector<int16_t>>(), (std::vector<int16_t>{-2, 3})); }},
        {"float array", [](NetByteStream& s) { s.Write(std::vector<float>{1.0f}); }, {1, 0, 0, 0, 0, 0, 0x80, 0x3F},
         [](NetByteStream& s) { EXPECT_EQ(s.Read<std::vector<float>>(), (std::vector<float>{1.0f})); }},
        {"empty array", [](NetByteStream& s) { s.Write(std::vector<int32_t>{}); }, {0, 0, 0, 0},
         [](NetByteStream& s) { EXPECT_TRUE(s.Read<std::vector<int32_t>>().empty()); }},
        {"nested stream",
         [](NetByteStream& s) {
             // The inner stream dies when this lambda returns, before the outer bytes are
             // compared, so writing a stream has to copy its content.
             NetByteStream inner;
             inner.Write(uint8_t{9}, uint8_t{8});
             s.Write(inner);
         },
         {2, 0, 0, 0, 9, 8},
         [](NetByteStream& s) {
             const NetByteStream inner = s.Read<NetByteStream>();
             EXPECT_EQ(inner.CloneData(), (Bytes{9, 8}));
             // The stream read back owns a buffer of one whole block, although its content is two
             // bytes.
             EXPECT_EQ(inner.GetData().size(), 1024u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetLogCapture log;
        NetByteStream out;
        c.write(out);
        EXPECT_EQ(Valid(out), c.wire);
        NetByteStream in(c.wire);
        c.readBack(in);
        // Nothing may be left over: a reader that stops early would misread whatever value
        // follows.
        EXPECT_EQ(in.GetLeftReadLength(), 0);
        // A failed read also returns an empty value, so for the empty string and the empty array
        // this check tells success from failure.
        EXPECT_TRUE(log.Errors().empty());
    }
}

// A prefixed read can fail in two places. Without a whole prefix the cursor stays at 0; with a
// prefix that cannot be honoured it stays at 4, just behind it. For the refused counts of string,
// int, short and float arrays the error names the length, while byte arrays, strings and nested
// streams name the data.
TEST(NetByteStream, ShortAndMalformedPrefixedReads) {
    struct Case {
        const char* name;
        Bytes wire;
        // Wraps the typed read so that kinds with different return types fit in one table; true
        // means that the read gave an empty result.
        std::function<bool(NetByteStream&)> readIsEmpty;
        std::string error;
        int32_t readPosAfter;
    };
    auto str = [](NetByteStream& s) { return s.Read<std::string>().empty(); };
    auto bytes = [](NetByteStream& s) { return s.Read<Bytes>().empty(); };
    // Judged by GetLength, since a stream without content can still have a buffer.
    auto nested = [](NetByteStream& s) { return s.Read<NetByteStream>().GetLength() == 0; };
    auto strings = [](NetByteStream& s) { return s.Read<std::vector<std::string>>().empty(); };
    auto ints = [](NetByteStream& s) { return s.Read<std::vector<int32_t>>().empty(); };
    auto uints = [](NetByteStream& s) { return s.Read<std::vector<uint32_t>>().empty(); };
    auto shorts = [](NetByteStream& s) { return s.Read<std::vector<int16_t>>().empty(); };
    auto floats = [](NetByteStream& s) { return s.Read<std::vector<float>>().empty(); };
    // The cursor stands at 4 after the prefix, and 4 + 2147483647 does not fit an int32. A bounds
    // check that adds the two in 32 bits would overflow.
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4};  // 2^31 - 1, then 4 bytes
    // -1 is smaller than the two bytes that remain, so a check for "length above what is left"
    // alone would let it through.
    const Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF, 1, 2};
    const std::vector<Case> cases = {
        // Fewer than 4 bytes: the length is short and the cursor does not move.
        {"string, 3 bytes", {3, 0, 0}, str, ShortReadError("string length"), 0},
        {"byte[], empty", {}, bytes, ShortReadError("byte[] length"), 0},
        {"stream, 2 bytes", {1, 0}, nested, ShortReadError("NetByteStream length"), 0},
        {"string[], 1 byte", {1}, strings, ShortReadError("string[] length"), 0},
        {"int[], 3 bytes", {1, 0, 0}, ints, ShortReadError("int[] length"), 0},
        {"uint[], empty", {}, uints, ShortReadError("uint[] length"), 0},
        {"short[], empty", {}, shorts, ShortReadError("short[] length"), 0},
        {"float[], empty", {}, floats, ShortReadError("float[] length"), 0},
        // A length beyond the data: the data is short and the cursor stays after the prefix.
        {"byte[] 10 with 4 bytes", {10, 0, 0, 0, 1, 2, 3, 4}, bytes, ShortReadError("byte[] data"), 4},
        {"string 5 with 1 byte", {5, 0, 0, 0, 'x'}, str, ShortReadError("string data"), 4},
        {"stream 3 with 2 bytes", {3, 0, 0, 0, 1, 2}, nested, ShortReadError("NetByteStream data"), 4},
        // Lengths and counts that no buffer can hold are refused before any allocation.
        {"byte[] 2^31-1", huge, bytes, ShortReadError("byte[] data"), 4},
        {"string 2^31-1", huge, str, ShortReadError("string data"), 4},
        {"stream 2^31-1", huge, nested, ShortReadError("NetByteStream data"), 4},
        {"string[] 2^31-1", huge, strings, ShortReadError("string[] length"), 4},
        {"int[] 2^31-1", huge, ints, ShortReadError("int[] length"), 4},
        {"float[] 2^31-1", huge, floats, ShortReadError("float[] length"), 4},
        {"byte[] -1", negative, bytes, ShortReadError("byte[] data"), 4},
        {"string -1", negative, str, ShortReadError("string data"), 4},
        {"short[] -1", negative, shorts, ShortReadError("short[] length"), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetLogCapture log;
        NetByteStream in(c.wire);
        EXPECT_TRUE(c.readIsEmpty(in));
        // The whole list is compared, so a second error for the same read fails the case too.
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(in.GetReadPos(), c.readPosAfter);
    }
}

TEST(NetByteStream, TruncatedArraysKeepTheirCompleteElements) {
    {
        // A string array of two whose second string is missing.
        NetLogCapture log;
        // The count 2 is accepted. The first string takes length 2 and "hi", which uses up the
        // data, so the second fails on its own length prefix and becomes an empty element.
        NetByteStream in(Bytes{2, 0, 0, 0, 2, 0, 0, 0, 'h', 'i'});
        EXPECT_EQ(in.Read<std::vector<std::string>>(), (std::vector<std::string>{"hi", ""}));
        EXPECT_EQ(log.Errors(), std::vector<std::string>{ShortReadError("string length")});
    }
    {
        // Three ints announced, one and a half there: one error per missing element.
        NetLogCapture log;
        // The first int is 5 and leaves the cursor at 8 with two bytes to go. The second and third
        // reads each need four, fail, log and do not move, so both elements are 0 and the two
        // bytes remain unread.
        NetByteStream in(Bytes{3, 0, 0, 0, 5, 0, 0, 0, 1, 2});
        EXPECT_EQ(in.Read<std::vector<int32_t>>(), (std::vector<int32_t>{5, 0, 0}));
        EXPECT_EQ(log.Errors(), std::vector<std::string>(2, ShortReadError("int")));
        EXPECT_EQ(in.GetLeftReadLength(), 2);
    }
}

TEST(NetByteStream, ShortReadLeavesTheCursorForTheNextRead) {
    NetLogCapture log;
    NetByteStream in(Bytes{0x11, 0x22, 0x33});
    EXPECT_EQ(in.Read<int32_t>(), 0);
    EXPECT_EQ(in.GetReadPos(), 0);
    EXPECT_EQ(log.Errors().size(), 1u);
    // The failed int took none of the three bytes, so a smaller read still gets the first one.
    EXPECT_EQ(in.Read<uint8_t>(), 0x11);
}

TEST(NetByteStream, IllFormedUtf8IsReplacedOnReading) {
    const struct {
        Bytes text;
        // Each replacement is U+FFFD, the bytes EF BF BD. A sequence that starts validly and is
        // cut, such as E2 82, gives one; bytes that cannot begin or continue a valid sequence give
        // one each, so C0 AF gives two and ED A0 80 three. The literals are split because a "b"
        // directly after \xBD would be read as another hex digit.
        std::string expected;
    } cases[] = {
        {{'a', 0xFF, 'b'}, "a\xEF\xBF\xBD" "b"},
        {{'a', 0xE2, 0x82}, "a\xEF\xBF\xBD"},                       // cut sequence at the end
        {{0xE2, 0x82, 'x'}, "\xEF\xBF\xBD" "x"},                    // broken by an ASCII byte
        {{0xC0, 0xAF}, "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong form
        {{0xED, 0xA0, 0x80}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {{0xF0, 0x9F, 0x98, 0x80}, "\xF0\x9F\x98\x80"},             // valid 4-byte sequence
    };
    for (const auto& c : cases) {
        NetByteStream out;
        // Builds the string's wire form by hand, prefix and then raw bytes, so the ill-formed text
        // reaches the reader without passing through the string writer.
        out.Write(static_cast<int32_t>(c.text.size()));
        out.WriteBytes(c.text);
        NetByteStream in(out.CloneData());
        EXPECT_EQ(in.Read<std::string>(), c.expected);
    }
}

TEST(NetByteStream, GrowsInWholeBlocks) {
    NetByteStream fresh;
    EXPECT_EQ(fresh.GetData().size(), 1024u);
    // Filling the block to its last byte must not grow it; the next byte does.
    fresh.WriteBytes(Bytes(1024, 1));
    EXPECT_EQ(fresh.GetData().size(), 1024u);
    fresh.Write(uint8_t{2});
    EXPECT_EQ(fresh.GetData().size(), 2048u);

    NetByteStream big;
    big.WriteBytes(Bytes(1030, 7));
    EXPECT_EQ(big.GetData().size(), 2048u);
    EXPECT_EQ(big.GetLength(), 1030);

    // A given start size is kept as it is, but growth goes to whole blocks: 70 bytes lead to 1024,
    // neither 70 nor 64 + 1024.
    NetByteStream small(64);
    EXPECT_EQ(small.GetData().size(), 64u);
    small.WriteBytes(Bytes(70, 3));
    EXPECT_EQ(small.GetData().size(), 1024u);
    EXPECT_EQ(small.CloneData(), Bytes(70, 3));
}

TEST(NetByteStream, AppendingItsOwnBytesAcrossAGrowth) {
    NetByteStream stream;
    Bytes half(1000);
    // A running pattern, so that a copy from a wrong offset shows up; equal bytes would hide it.
    for (size_t i = 0; i < half.size(); ++i) half[i] = static_cast<uint8_t>(i);
    stream.WriteBytes(half);
    // Source and target are the same buffer. 1000 + 1000 exceeds 1024, so the buffer is replaced
    // during the append, and a pointer taken to the source beforehand would dangle.
    stream.WriteRawBytes(stream);
    Bytes twice = half;
    twice.insert(twice.end(), half.begin(), half.end());
    EXPECT_EQ(stream.CloneData(), twice);

    NetByteStream nested;
    // 1022 bytes leave room for two more, so the four-byte prefix already forces the growth before
    // any content is copied.
    nested.WriteBytes(Bytes(1022, 5));
    nested.Write(nested);  // its own 1022 bytes, behind their prefix
    Bytes expected(1022 + 4 + 1022, 5);
    // 1022 is 0x03FE, low byte first. The length has to be taken before the prefix is written,
    // otherwise it would count those four bytes and give 1026.
    expected[1022] = 0xFE;  // the prefix 1022
    expected[1023] = 0x03;
    expected[1024] = 0;
    expected[1025] = 0;
    EXPECT_EQ(nested.CloneData(), expected);
}

TEST(NetByteStream, WriteBytesRefusesLengthsBeyondTheSource) {
    NetLogCapture log;
    NetByteStream stream;
    const Bytes source = {1, 2, 3, 4, 5};
    // Three refusals, none of which may write a part: length 6 of 5 bytes, offset 3 plus length 3
    // making 6, and a negative offset whose sum, -1 + 2, would pass a check of the end alone.
    stream.WriteBytes(source, 6);
    stream.WriteBytes(source, 3, 3);
    stream.WriteBytes(source, -1, 2);
    EXPECT_EQ(stream.GetLength(), 0);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>(3, "#Velmora ERROR NetByteStream.WriteBytes: newDataLength > newData.Length"));

    // With three arguments the offset comes before the length, so this takes 2, 3, 4. The raw
    // write below has only a length and takes the first byte.
    stream.WriteBytes(source, 1, 3);
    stream.WriteRawBytes(source, 1);
    EXPECT_EQ(stream.CloneData(), (Bytes{2, 3, 4, 1}));
    // Copy replaces the content, where the writes above append to it.
    stream.Copy(Bytes{9});
    EXPECT_EQ(stream.CloneData(), (Bytes{9}));
}

TEST(NetByteStream, SeveralValuesAndClearWrite) {
    NetByteStream stream;
    // The values follow each other in argument order with nothing between them: four bytes of int,
    // the prefixed "x", one byte of bool.
    stream.Write(int32_t{1}, "x", true);
    EXPECT_EQ(stream.CloneData(), (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 'x', 1}));
    // Moves the cursor to 4, so that the check for 0 below shows that ClearWrite resets reading as
    // well as writing.
    stream.Read<int32_t>();
    stream.ClearWrite(uint16_t{0x0102}, uint8_t{3});
    EXPECT_EQ(stream.CloneData(), (Bytes{2, 1, 3}));
    EXPECT_EQ(stream.GetReadPos(), 0);
    EXPECT_EQ(stream.GetData().size(), 1024u);  // the buffer is kept
}

TEST(NetByteStream, AttachAllocAndReadPositions) {
    NetLogCapture log;
    // The constructor reports under Attach's name. A size beyond the buffer is cut to the 3 bytes
    // there are, not refused.
    NetByteStream stream(Bytes{1, 2, 3}, 5);
    EXPECT_EQ(stream.GetLength(), 3);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"#Velmora ERROR NetByteStream.Attach: dataSize too big: 5,  max is 3"});
    log.Clear();

    // A size below the buffer's is legal: two bytes count as data, and the other two are spare
    // capacity.
    stream.Attach(Bytes{1, 2, 3, 4}, 2);
    EXPECT_EQ(stream.CloneData(), (Bytes{1, 2}));
    EXPECT_EQ(stream.GetData().size(), 4u);
    // A negative size becomes 0 and logs one error.
    stream.Attach(Bytes{1, 2}, -3);
    EXPECT_EQ(stream.GetLength(), 0);
    EXPECT_EQ(log.Errors().size(), 1u);
    log.Clear();

    stream.Attach(Bytes{10, 20, 30, 40});
    stream.Alloc(2);  // below dataSize: refused, the data stays
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"#Velmora ERROR NetByteStream.Alloc: size < dataSize"});
    EXPECT_EQ(stream.CloneData(), (Bytes{10, 20, 30, 40}));
    // Alloc takes the size exactly as given, without rounding up to a block, and keeps the data.
    stream.Alloc(100);
    EXPECT_EQ(stream.GetData().size(), 100u);
    EXPECT_EQ(stream.CloneData(), (Bytes{10, 20, 30, 40}));

    // Setting the start does not move the cursor; that takes effect at the next ResetReadPos,
    // after which the read yields the second byte, 20.
    stream.SetStartReadPos(1);
    EXPECT_EQ(stream.GetReadPos(), 0);
    stream.ResetReadPos();
    EXPECT_EQ(stream.Read<uint8_t>(), 20);
    stream.SetStartReadPos(99);  // beyond the data: the cursor is held at its end
    stream.ResetReadPos();
    EXPECT_EQ(stream.GetReadPos(), 4);
    EXPECT_EQ(stream.GetLeftReadLength(), 0);
    stream.SetStartReadPos(-5);
    stream.ResetReadPos();
    EXPECT_EQ(stream.GetReadPos(), 0);

    // Clear drops the content and keeps the 100-byte buffer, whereas Detach below gives up the
    // buffer too.
    stream.Clear();
    EXPECT_EQ(stream.GetLength(), 0);
    EXPECT_EQ(stream.GetData().size(), 100u);
    stream.Detach();
    EXPECT_TRUE(stream.GetData().empty());
    EXPECT_TRUE(stream.CloneData().empty());
    stream.Write(uint8_t{1});  // a detached stream grows again on writing
    EXPECT_EQ(stream.GetData().size(), 1024u);
}

TEST(NetByteStream, TypeSizesAndDefaults) {
    NetLogCapture log;
    // A string has no fixed size, so the result is 0 together with an error. Callers cannot use
    // that 0 as a length.
    EXPECT_EQ(NetByteStream::GetTypeSize<std::string>(), 0);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"#Velmora ERROR NetByteStream.GetTypeSize: unknown type string"});
    // These match the values a short read returns for the same types.
    EXPECT_EQ(NetByteStream::GetDefaultValue<NetQuaternion>(), (NetQuaternion{0, 0, 0, 1}));
    EXPECT_EQ(NetByteStream::GetDefaultValue<PacketType>(), PacketType(PacketClass::Session, 0));
    EXPECT_EQ(NetByteStream::GetDefaultValue<std::string>(), "");
}

namespace {

// A record with an array of a kind the stream has no array form for.
struct SampleRecord : NetSerializable {
    std::vector<int64_t> stamps;
    NetVector3 position;

protected:
    // One method serves both directions: the test below writes and reads the record through it.
    // The order of the calls is the wire layout, so swapping them changes the format for both
    // sides.
    void Serialize() override {
        Serialized(stamps);
        Serialized(position);
    }
};

}  // namespace

TEST(NetSerializable, OtherArraysCarryACountAndRefuseImpossibleOnes) {
    SampleRecord record;
    record.stamps = {-1, 2};
    record.position = {1.0f, 0.0f, 0.0f};
    NetByteStream stream;
    stream.Write(record);
    // The count 2, two 8-byte values and then three floats: 4 + 16 + 12 = 32 bytes. The position
    // follows directly after the last element.
    Bytes wire = {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0,
                  0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(stream.CloneData(), wire);
    const SampleRecord back = stream.Read<SampleRecord>();
    EXPECT_EQ(back.stamps, record.stamps);
    EXPECT_EQ(back.position, record.position);

    NetLogCapture log;
    NetByteStream huge(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});
    EXPECT_TRUE(huge.Read<SampleRecord>().stamps.empty());
    // Only the first error is compared. After the refused array the record goes on to its
    // position, which needs 12 bytes and cannot be read from what is left either.
    EXPECT_EQ(log.Errors().front(), ShortReadError("array length"));
}
