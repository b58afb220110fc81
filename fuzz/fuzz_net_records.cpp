// libFuzzer target for the networking library's readers of outside input: the byte stream's
// kinds and the address, player and session-info records read from received datagrams.
// Beyond memory and undefined-behaviour faults it checks that reads never pass the data and
// that whatever was read encodes again to bytes that read back to the same encoding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DebugLevel.h"
#include "net/NetAddress.h"
#include "net/NetByteStream.h"
#include "net/NetColor.h"
#include "net/NetConfig.h"
#include "net/NetHooks.h"
#include "net/NetPlayer.h"
#include "net/NetQuaternion.h"
#include "net/NetSessionInfo.h"
#include "net/NetVector2.h"
#include "net/NetVector3.h"
#include "net/NetVector4.h"
#include "net/PacketType.h"

using namespace Velmora;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void CheckCursor(const NetByteStream& stream) {
    Check(stream.GetReadPos() >= 0 && stream.GetReadPos() <= stream.GetLength());
}

// Writes a value read from the input, reads it back and writes it again: both encodings
// must be the same bytes, and the read must take exactly those bytes.
template <class T>
void CheckStable(const T& value) {
    NetByteStream first;
    first.Write(value);
    NetByteStream in(first.CloneData());
    const T again = in.template Read<T>();
    Check(in.GetLeftReadLength() == 0);
    NetByteStream second;
    second.Write(again);
    Check(first.CloneData() == second.CloneData());
}

template <class R>
void CheckStableRecord(R& record) {
    NetByteStream first;
    first.Write(record);
    NetByteStream in(first.CloneData());
    R again = in.template Read<R>();
    Check(in.GetLeftReadLength() == 0);
    NetByteStream second;
    second.Write(again);
    Check(first.CloneData() == second.CloneData());
}

template <class T>
void ReadKind(NetByteStream& stream) {
    const T value = stream.template Read<T>();
    CheckCursor(stream);
    CheckStable(value);
}

// Reads kinds chosen by the input itself until the data is used up.
void ReadKinds(NetByteStream& stream) {
    for (int step = 0; step < 256 && stream.GetLeftReadLength() > 0; ++step) {
        switch (stream.Read<uint8_t>() % 26) {
            case 0: ReadKind<uint8_t>(stream); break;
            case 1: ReadKind<int8_t>(stream); break;
            case 2: ReadKind<bool>(stream); break;
            case 3: ReadKind<char16_t>(stream); break;
            case 4: ReadKind<int16_t>(stream); break;
            case 5: ReadKind<uint16_t>(stream); break;
            case 6: ReadKind<int32_t>(stream); break;
            case 7: ReadKind<uint32_t>(stream); break;
            case 8: ReadKind<int64_t>(stream); break;
            case 9: ReadKind<uint64_t>(stream); break;
            case 10: ReadKind<float>(stream); break;
            case 11: ReadKind<double>(stream); break;
            case 12: ReadKind<NetVector2>(stream); break;
            case 13: ReadKind<NetVector3>(stream); break;
            case 14: ReadKind<NetVector4>(stream); break;
            case 15: ReadKind<NetColor>(stream); break;
            case 16: ReadKind<NetQuaternion>(stream); break;
            case 17: ReadKind<PacketType>(stream); break;
            case 18: ReadKind<std::string>(stream); break;
            case 19: ReadKind<std::vector<uint8_t>>(stream); break;
            case 20: ReadKind<std::vector<std::string>>(stream); break;
            case 21: ReadKind<std::vector<int32_t>>(stream); break;
            case 22: ReadKind<std::vector<uint32_t>>(stream); break;
            case 23: ReadKind<std::vector<int16_t>>(stream); break;
            case 24: ReadKind<std::vector<float>>(stream); break;
            default: {
                NetByteStream nested = stream.Read<NetByteStream>();
                CheckCursor(stream);
                ReadKinds(nested);
                break;
            }
        }
    }
}

template <class R>
void ReadRecords(NetByteStream& stream) {
    for (int i = 0; i < 16 && stream.GetLeftReadLength() > 0; ++i) {
        const int32_t before = stream.GetReadPos();
        R record = stream.template Read<R>();
        CheckCursor(stream);
        CheckStableRecord(record);
        if (stream.GetReadPos() == before) break;  // nothing left that this record can take
    }
}

bool Setup() {
    // Errors are formatted and handed to the host as in a game that logs them, then dropped.
    NetConfig::debugLevel = DebugLevel::AllInternal;
    NetConfig::debugInternalLog = true;
    NetHooks::writeLog = [](const std::string&) {};
    NetHooks::writeErrorLog = [](const std::string&) {};
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    if (size == 0) return 0;
    NetByteStream stream(std::vector<uint8_t>(data + 1, data + size));
    switch (data[0] % 4) {
        case 0: ReadRecords<NetAddress>(stream); break;
        case 1: ReadRecords<NetPlayer>(stream); break;
        case 2: ReadRecords<NetSessionInfo>(stream); break;
        default: ReadKinds(stream); break;
    }
    return 0;
}
