/*
 * Wraps a shared HttpRequest that the constructors start, and gives its state and body to callers
 * that poll it. Dispose drops the request, and the readers then answer with fixed values, so a
 * disposed object can still be asked.
 */
#include "online/WWWwrapper.h"

#include "platform/http/HttpRequest.h"

namespace {

// text() returns a reference, so the empty answer after Dispose needs an object that lasts.
const std::string emptyText;

}  // namespace

WWWwrapper::WWWwrapper(const std::string& url, const Http::Pairs& headers) : request(Http::Get(url, headers)) {}

WWWwrapper::WWWwrapper(const std::string& url, const std::optional<Http::Pairs>& form, const Http::Pairs& headers,
                       std::size_t maxBody)
    : request(form ? Http::PostForm(url, *form, headers, maxBody) : Http::Get(url, headers, maxBody)) {}

WWWwrapper::~WWWwrapper() { Dispose(); }

// A disposed exchange counts as done; otherwise a routine waiting on keepWaiting() would never
// resume.
bool WWWwrapper::isDone() const { return !request || request->isDone(); }

std::optional<std::string> WWWwrapper::error() const {
    if (!request) return std::string("Request disposed");
    if (!request->isDone()) return std::string("Request not done");
    if (request->error().empty()) return std::nullopt;
    return request->error();
}

const std::string& WWWwrapper::text() const { return request ? request->text() : emptyText; }

std::span<const std::uint8_t> WWWwrapper::data() const {
    // The span owns nothing: use or copy the bytes before Dispose.
    return request ? request->bytes() : std::span<const std::uint8_t>();
}

std::string WWWwrapper::data2string() const {
    std::string text;
    for (const std::uint8_t byte : data()) {
        if (byte < 0x80) {
            text += static_cast<char>(byte);
        } else {
            // A byte from 0x80 up becomes two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 |
            // 0x29 = 0xA9.
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

void WWWwrapper::Dispose() {
    // Only a running exchange is cancelled. The reset makes a second call do nothing, which the
    // destructor relies on after an explicit Dispose.
    if (request && !request->isDone()) request->Cancel();
    request.reset();
}

std::string WWWwrapper::EscapeURL(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        // The unsigned byte keeps both hex indexes within 0 to 15. Encoding goes byte by byte: a
        // space becomes "%20", and the UTF-8 pair 0xC3 0xA9 becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}
