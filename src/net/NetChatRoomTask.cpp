// NetChatRoomTask: one chat room's connection, stepped by the tasks thread.
#include "net/NetChatRoomTask.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "net/NetConfig.h"
#include "net/NetTcpClient.h"
#include "net/QorNet.h"

namespace Velmora {

namespace {

// Decimal digits with surrounding blanks; `fallback` when they are not a number.
template <typename T>
T ParseDecimal(const std::string& text, T fallback) {
    // Trims by moving two indexes, because from_chars takes no leading blanks and the padded frame
    // headers have them: "   9" reads as 9.
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    T value{};
    const auto [at, code] = std::from_chars(text.data() + begin, text.data() + end, value);
    // The whole trimmed text must be consumed, so "12a" gives the fallback, as do an empty text, a
    // value too large for T and a minus sign when T is unsigned.
    if (code != std::errc() || at != text.data() + end || begin == end) return fallback;
    return value;
}

bool IsUtf8Continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The bytes that may follow the first byte of one UTF-8 character.
constexpr size_t maxUtf8ContinuationBytes = 3;

}  // namespace

NetChatRoomTask::NetChatRoomTask(int32_t port, uint32_t playerID, std::string name,
                                 ChangedPlayersCallback changedPlayersCallback, ChatCallback chatCallback)
    : port(port),
      playerID(playerID),
      playerName(std::move(name)),
      changedPlayersCallback(std::move(changedPlayersCallback)),
      chatCallback(std::move(chatCallback)) {
    // The receivers split an introduced line at its first three colons: a colon in the name
    // would move text into the name or the name into the text.
    playerName.erase(std::remove(playerName.begin(), playerName.end(), ':'), playerName.end());
}

// Defined here because the header only forward-declares NetTcpClient, and the unique_ptr needs the
// complete type to delete it.
NetChatRoomTask::~NetChatRoomTask() = default;

// Only queues the text; StepSend takes it out on the tasks thread, at most one per step.
void NetChatRoomTask::Send(const std::string& chat) {
    std::lock_guard lock(sendMutex);
    sendQueue.push_back(chat);
}

// Returns false once disconnect is set, whether by Disconnect or by a failed step, after closing
// and dropping the client. Disconnect itself only raises the flag, so the client is closed here,
// on the thread that uses it.
bool NetChatRoomTask::Step() {
    StepConnect();
    if (!disconnect.load() && tcpClient && tcpClient->GetState() == NetTcpClient::State::Connected) {
        StepSend();
        if (!disconnect.load()) StepReceive();
    }
    if (disconnect.load()) {
        if (tcpClient) tcpClient->Close();
        tcpClient.reset();
        return false;
    }
    return true;
}

// The first call creates the client and starts the connect. Later calls only poll it, and Step
// neither sends nor reads until the state is Connected.
void NetChatRoomTask::StepConnect() {
    if (disconnect.load()) return;
    if (!tcpClient) {
        tcpClient = std::make_unique<NetTcpClient>();
        if (!tcpClient->StartConnect(NetConfig::chatHost, port, connectTimeoutMs)) {
            QorNet::InternalLogError("NetChatRoomTask: TcpClient connect exception " + tcpClient->Error());
            disconnect.store(true);
            return;
        }
    }
    if (tcpClient->Poll() == NetTcpClient::State::Failed) {
        QorNet::InternalLogError("NetChatRoomTask: TcpClient connect exception " + tcpClient->Error());
        disconnect.store(true);
    }
}

void NetChatRoomTask::StepSend() {
    // A frame still leaving goes first: texts never interleave.
    if (tcpClient->HasPendingWrite()) {
        if (!tcpClient->Flush(writeTimeoutMs)) {
            QorNet::InternalLogError("NetChatRoomTask: TcpClient Write exception " + tcpClient->Error());
            disconnect.store(true);
        }
        // Returns even when the flush has emptied the pending bytes; the next queued text waits
        // for the next step.
        return;
    }
    std::string chat;
    {
        // The lock covers only the dequeue, so a thread calling Send is not held up while the
        // frame is built and written.
        std::lock_guard lock(sendMutex);
        if (!sendQueue.empty()) {
            chat = std::move(sendQueue.front());
            sendQueue.pop_front();
        }
    }
    // Covers both an empty queue and a queued empty text, which is dropped here. Returning before
    // PrepareWriteStream keeps firstSend set, so the introduction goes out with the first text
    // that is really sent.
    if (chat.empty()) return;
    const std::vector<uint8_t> frame = PrepareWriteStream(chat);
    if (!tcpClient->Write(frame.data(), frame.size(), writeTimeoutMs)) {
        QorNet::InternalLogError("NetChatRoomTask: TcpClient Write exception " + tcpClient->Error());
        disconnect.store(true);
    }
}

void NetChatRoomTask::StepReceive() {
    std::vector<uint8_t> arrived;
    tcpClient->Read(arrived, maxReadPerStep);
    if (!arrived.empty()) {
        AppendReceived(arrived.data(), arrived.size());
        ProcessReadStream();
    }
    // The state is examined after the bytes are processed, so complete frames that came just
    // before a close are still delivered.
    switch (tcpClient->GetState()) {
        case NetTcpClient::State::Closed:
            QorNet::InternalLog(DebugLevel::Notice, "NetChatRoomTask: connection closed by the chat server port=" +
                                                        std::to_string(port));
            disconnect.store(true);
            break;
        case NetTcpClient::State::Failed:
            QorNet::InternalLogError("NetChatRoomTask: TcpClient Read exception " + tcpClient->Error());
            disconnect.store(true);
            break;
        default:
            break;
    }
}

// For player 7 named Ann, the first text "hi" becomes the body ":7:Ann:hi" and the frame "
// 9:7:Ann:hi"; the same text sent later is just "   2hi". Calling this uses up the introduction,
// and the introduction counts towards the body limit.
std::vector<uint8_t> NetChatRoomTask::PrepareWriteStream(const std::string& sendChat) {
    std::string body = sendChat;
    if (firstSend) {
        firstSend = false;
        body = ":" + std::to_string(playerID) + ":" + playerName + ":" + body;
    }
    if (body.size() > static_cast<size_t>(max_body_length)) {
        QorNet::InternalLogError("NetChatRoomTask: send chat length in UTF8 should be no more then " +
                                 std::to_string(max_body_length));
        // Cut before the character that crosses the limit, never inside it. A character
        // starts at most three bytes back; where none does, the text is no UTF-8 and is
        // cut at the limit (never back into the introduction).
        const size_t limit = static_cast<size_t>(max_body_length);
        // body[cut] is the first byte dropped. With a three-byte character at 511 to 513,
        // body[512] is a continuation byte, so cut moves to 511, finds the first byte there and
        // keeps 511 bytes.
        size_t cut = limit;
        while (cut > limit - maxUtf8ContinuationBytes && IsUtf8Continuation(static_cast<uint8_t>(body[cut]))) --cut;
        if (IsUtf8Continuation(static_cast<uint8_t>(body[cut]))) cut = limit;
        body.resize(cut);
    }
    std::string header = std::to_string(body.size());
    // Pads on the left to the fixed header width. The min keeps the unsigned subtraction from
    // wrapping if the number were ever wider than the header.
    header.insert(0, static_cast<size_t>(header_length) - std::min(header.size(), size_t{header_length}), ' ');
    std::vector<uint8_t> frame(header.begin(), header.end());
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

void NetChatRoomTask::AppendReceived(const uint8_t* data, size_t length) {
    readStream.insert(readStream.end(), data, data + length);
}

// Alternates between header and body. readHeader and currBodySize outlive the call, so a frame
// split over several reads resumes where it stopped: "   2hi   5wor" delivers "hi", returns 1 and
// keeps "wor" with a body size of 5 until two more bytes arrive.
int32_t NetChatRoomTask::ProcessReadStream() {
    int32_t delivered = 0;
    for (;;) {
        const size_t unread = readStream.size() - readPosition;
        if (readHeader) {
            if (unread < static_cast<size_t>(header_length)) break;
            const std::string header(readStream.begin() + static_cast<std::ptrdiff_t>(readPosition),
                                     readStream.begin() + static_cast<std::ptrdiff_t>(readPosition) + header_length);
            readPosition += header_length;
            // A header that is no number, or a negative one, reads as an empty body.
            currBodySize = std::max(ParseDecimal<int32_t>(header, 0), 0);
            readHeader = false;
            continue;
        }
        // A size of zero passes at once and delivers an empty body. Four header characters limit
        // the wait to 9999 bytes.
        if (unread < static_cast<size_t>(currBodySize)) break;
        const std::string body(readStream.begin() + static_cast<std::ptrdiff_t>(readPosition),
                               readStream.begin() + static_cast<std::ptrdiff_t>(readPosition) + currBodySize);
        readPosition += static_cast<size_t>(currBodySize);
        currBodySize = 0;
        readHeader = true;
        ProcessReadChat(body);
        ++delivered;
    }
    // What is consumed goes, so the buffer does not grow with the conversation.
    readStream.erase(readStream.begin(), readStream.begin() + static_cast<std::ptrdiff_t>(readPosition));
    // Must follow the erase: the unread bytes now start at index 0.
    readPosition = 0;
    return delivered;
}

// ":CNT=12" is a players count of 12. ":7:Ann:a:b" is a chat line with id 7, name "Ann" and text
// "a:b", since only the first three colons split. Anything with fewer colons, or not starting with
// one, is passed on whole with id 0 and an empty name.
void NetChatRoomTask::ProcessReadChat(const std::string& readChat) {
    QorNet* facade = QorNet::instance.load();
    static const std::string countMark = ":CNT=";
    if (readChat.size() > countMark.size() && readChat.compare(0, countMark.size(), countMark) == 0) {
        const int32_t count = ParseDecimal<int32_t>(readChat.substr(countMark.size()), 0);
        // The closure holds copies of the callback and port rather than this, so it may run after
        // the task is destroyed.
        if (facade && changedPlayersCallback)
            facade->RunOnGameThread([callback = changedPlayersCallback, room = port, count] { callback(room, count); });
        return;
    }
    uint32_t id = 0;
    std::string name;
    std::string text = readChat;
    if (readChat.size() > 1 && readChat[0] == ':') {
        const size_t second = readChat.find(':', 1);
        const size_t third = second == std::string::npos ? std::string::npos : readChat.find(':', second + 1);
        if (third != std::string::npos) {
            id = ParseDecimal<uint32_t>(readChat.substr(1, second - 1), 0);
            name = readChat.substr(second + 1, third - second - 1);
            text = readChat.substr(third + 1);
        }
    }
    if (facade && chatCallback)
        facade->RunOnGameThread([callback = chatCallback, room = port, id, name = std::move(name),
                                 text = std::move(text)] { callback(room, id, name, text); });
}

}  // namespace Velmora
