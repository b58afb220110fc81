#pragma once
// One HTTP exchange started by Http::Get or Http::PostForm. The caller and the http area share
// it until its reply is delivered. It lives on the game thread: its reply fields change only
// inside Http::Pump(), all at once, so game code never sees a half-finished exchange.
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class HttpRequest {
public:
    // Orders header names without regard to ASCII case, so lookups ignore case.
    struct NameLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using HeaderMap = std::map<std::string, std::string, NameLess>;
    using Callback = std::function<void(HttpRequest&)>;

    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    // False until Http::Pump() delivers the reply (or the failure, or the cancellation).
    bool isDone() const;
    // Empty on success. For an HTTP status of 400 or more: the status code and reason, such
    // as "404 Not Found" (the reply's body and headers are kept). For a transport failure:
    // libcurl's message, with no status, headers or body. "Request cancelled" after Cancel()
    // or Http::Shutdown().
    const std::string& error() const;
    // The final response's status code; 0 while not done or when no response came.
    int statusCode() const;
    // The body as UTF-8 text: its bytes exactly as received, not checked nor converted.
    const std::string& text() const;
    // The body as raw bytes (a view of the same storage as text()).
    std::span<const std::uint8_t> bytes() const;
    // The final response's headers (after redirects). A header sent several times holds
    // its values joined with ", ".
    const HeaderMap& responseHeaders() const;
    // The value of a response header, whatever the case of name; empty when absent.
    std::string GetResponseHeader(std::string_view name) const;
    // The URL as it was passed to Http::Get or Http::PostForm.
    const std::string& url() const;

    // Runs callback on the game thread from Http::Pump() when the request is done, or right
    // away when it already is. Callbacks run once each, in the order they were added; an
    // exception thrown by one is logged and does not stop the others.
    void OnComplete(Callback callback);
    // Stops the exchange. Unless the request is already done, it is done at the next
    // Http::Pump() with the error "Request cancelled" and no data (its callbacks run then),
    // even if the reply had already arrived.
    void Cancel();

private:
    friend class Http;
    HttpRequest(std::uint64_t id, std::string url);
    // Called by Http::Pump(): sets the reply and done, then runs the callbacks.
    void Deliver(int status, std::string error, std::string body, HeaderMap headers);
    static void RunCallback(const Callback& callback, HttpRequest& request);

    std::uint64_t id_;
    std::string url_;
    bool done_ = false;
    bool cancelled_ = false;
    int statusCode_ = 0;
    std::string error_;
    std::string body_;
    HeaderMap headers_;
    std::vector<Callback> callbacks_;
};
