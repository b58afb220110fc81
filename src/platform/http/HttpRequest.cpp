/*
 * Keeps one exchange's state on the game thread, from creation to the delivery that fills in the
 * reply and runs the waiting callbacks. Cancel() only sets a flag and tells the worker; the
 * request still becomes done through Deliver(), which looks at that flag.
 */
#include "platform/http/HttpRequest.h"

#include <exception>
#include <utility>

#include "platform/http/Http.h"
#include "platform/http/HttpWorker.h"
#include "platform/log/Log.h"

namespace {
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool HttpRequest::NameLess::operator()(std::string_view a, std::string_view b) const {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char x = LowerAscii(a[i]);
        const char y = LowerAscii(b[i]);
        // Compared as unsigned, so bytes above 0x7F sort after ASCII whether or not char is
        // signed.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    // With a common prefix the shorter name sorts first; "ETag" and "etag" are neither less than
    // the other, so the map holds them as one key.
    return a.size() < b.size();
}

HttpRequest::HttpRequest(std::uint64_t id, std::string url) : id_(id), url_(std::move(url)) {}

HttpRequest::~HttpRequest() = default;

bool HttpRequest::isDone() const { return done_; }
const std::string& HttpRequest::error() const { return error_; }
int HttpRequest::statusCode() const { return statusCode_; }
const std::string& HttpRequest::text() const { return body_; }

std::span<const std::uint8_t> HttpRequest::bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

const HttpRequest::HeaderMap& HttpRequest::responseHeaders() const { return headers_; }

std::string HttpRequest::GetResponseHeader(std::string_view name) const {
    auto it = headers_.find(name);
    return it == headers_.end() ? std::string() : it->second;
}

const std::string& HttpRequest::url() const { return url_; }

void HttpRequest::OnComplete(Callback callback) {
    if (!callback) return;
    // Deliver() sets done_ before it runs callbacks, so one added from inside a callback runs here
    // at once, ahead of those still waiting.
    if (done_) {
        RunCallback(callback, *this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void HttpRequest::Cancel() {
    if (done_ || cancelled_) return;
    cancelled_ = true;
    Http::Cancel(id_);
}

void HttpRequest::Deliver(int status, std::string error, std::string body, HeaderMap headers) {
    if (cancelled_) {
        // A cancelled request shows the cancellation, whatever the worker had got by then.
        error_ = HttpWorker::cancelledError;
    } else {
        statusCode_ = status;
        error_ = std::move(error);
        body_ = std::move(body);
        headers_ = std::move(headers);
    }
    done_ = true;
    // Moved to a local so that the callbacks and what they captured are released on return; a
    // callback holding a shared pointer to this request would otherwise keep it alive.
    std::vector<Callback> callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (const Callback& callback : callbacks) RunCallback(callback, *this);
}

// Nothing may escape from here: an exception passing through Http::Pump() would leave its pumping
// flag set, and later calls would return without delivering.
void HttpRequest::RunCallback(const Callback& callback, HttpRequest& request) {
    try {
        callback(request);
    } catch (const std::exception& e) {
        Log::Error(std::string("Http: a completion callback threw: ") + e.what());
    } catch (...) {
        Log::Error("Http: a completion callback threw");
    }
}
