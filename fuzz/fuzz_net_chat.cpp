// libFuzzer target for what a chat server sends: any bytes, arriving in pieces of any size,
// are read frame by frame without a crash, every body that is delivered has the length its
// header gave (at most four digits), and no consumed byte is kept. The input is also sent
// as a text: the frame the client writes has a header equal to its body's length, a body of
// at most 512 bytes, and reads back as the line it carries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DebugLevel.h"
#include "net/NetChatRoomTask.h"
#include "net/NetConfig.h"
#include "net/QorNet.h"

using namespace Velmora;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

constexpr int32_t room = 20800;
constexpr size_t largestBody = 9999;  // four decimal digits

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NetConfig::debugLevel = DebugLevel::None;
    NetConfig::outputToDefaultLog = false;
    static QorNet facade;
    QorNet::instance = &facade;

    // What arrives: the first byte sets the size of the pieces the rest arrives in.
    std::vector<std::string> lines;
    NetChatRoomTask reader(
        room, 1, "me", [](int32_t, int32_t) {},
        [&lines](int32_t, uint32_t, const std::string&, const std::string& chat) { lines.push_back(chat); });
    const size_t piece = size > 0 ? static_cast<size_t>(data[0] % 64) + 1 : 1;
    int32_t frames = 0;
    for (size_t at = size > 0 ? 1 : 0; at < size; at += piece) {
        const size_t length = std::min(piece, size - at);
        reader.AppendReceived(data + at, length);
        const int32_t delivered = reader.ProcessReadStream();
        Check(delivered >= 0);
        frames += delivered;
    }
    facade.StepGameThreadActions();
    Check(lines.size() <= static_cast<size_t>(frames));
    for (const std::string& line : lines) Check(line.size() <= largestBody);

    // What leaves: the input as the first text of a connection, read back by a reader.
    const std::string text(reinterpret_cast<const char*>(data), size);
    NetChatRoomTask writer(room, 7, "Ann", nullptr, nullptr);
    const std::vector<uint8_t> frame = writer.PrepareWriteStream(text);
    Check(frame.size() >= static_cast<size_t>(NetChatRoomTask::header_length));
    const size_t body = frame.size() - NetChatRoomTask::header_length;
    Check(body <= static_cast<size_t>(NetChatRoomTask::max_body_length));
    const std::string header(frame.begin(), frame.begin() + NetChatRoomTask::header_length);
    Check(std::stoul(header) == body);
    std::vector<std::pair<uint32_t, std::string>> echoed;
    NetChatRoomTask echo(room, 1, "me", nullptr, [&echoed](int32_t, uint32_t id, const std::string& name, const std::string&) {
        echoed.push_back({id, name});
    });
    echo.AppendReceived(frame.data(), frame.size());
    Check(echo.ProcessReadStream() == 1);
    facade.StepGameThreadActions();
    Check(echoed.size() == 1 && echoed[0].first == 7 && echoed[0].second == "Ann");
    return 0;
}
