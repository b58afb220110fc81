#pragma once
// One HTTP exchange of the online service, started when the object is made, that a
// routine waits on (co_await WaitWhile{[&] { return w.keepWaiting(); }}). Owned by the
// request that made it, which calls Dispose after reading the reply.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/http/Http.h"

class HttpRequest;

class WWWwrapper {
public:
    // A GET with the given headers.
    WWWwrapper(const std::string& url, const Http::Pairs& headers);
    // A POST of the form (fields in order), or a GET when there is no form. A reply larger
    // than maxBody bytes fails while it arrives (the transport's error).
    WWWwrapper(const std::string& url, const std::optional<Http::Pairs>& form, const Http::Pairs& headers,
               std::size_t maxBody = Http::maxBodyBytes);
    ~WWWwrapper();
    WWWwrapper(const WWWwrapper&) = delete;
    WWWwrapper& operator=(const WWWwrapper&) = delete;

    bool keepWaiting() const { return !isDone(); }
    bool isDone() const;
    // None after an exchange without a network failure or an HTTP error status; else the
    // transport's error text (possibly empty, which still means failure).
    std::optional<std::string> error() const;
    const std::string& text() const;
    std::span<const std::uint8_t> data() const;
    // Each body byte as the character of the same code (ISO 8859-1 read as UTF-8 text).
    std::string data2string() const;
    // Cancels the exchange if it still runs and lets go of it.
    void Dispose();

    // Percent-encoding for use inside a URL: letters, digits and "-_.~" stay.
    static std::string EscapeURL(std::string_view text);

private:
    std::shared_ptr<HttpRequest> request;
};
