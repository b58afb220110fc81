#pragma once
// The libcurl side of the HTTP client: one thread driving a curl multi handle, so many
// exchanges run at once. Owned by Http. It never touches game state: jobs come in through a
// mutex-protected queue and finished exchanges leave as plain Results through the sink.
#include <cstddef>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/Http.h"
#include "platform/http/HttpRequest.h"

class HttpWorker {
public:
    struct Job {
        std::uint64_t id = 0;
        std::string url;
        std::vector<std::string> headerLines;  // ready for libcurl: "Name: value" / "Name;"
        bool post = false;
        std::string postBody;
        long connectTimeoutMs = 0;
        long requestTimeoutMs = 0;
        std::string caFile;  // empty: the system's bundle
        std::size_t maxBodyBytes = Http::maxBodyBytes;  // a larger body fails
    };
    struct Result {
        std::uint64_t id = 0;
        int status = 0;
        std::string error;
        std::string body;
        HttpRequest::HeaderMap headers;
    };
    // Called on the worker thread, with no lock of the worker held.
    using Sink = std::function<void(Result&&)>;

    static constexpr const char* cancelledError = "Request cancelled";

    // Starts the thread, which loads libcurl. Throws std::system_error when no thread can be
    // made; when libcurl cannot be loaded or cannot make a multi handle, every job fails with
    // the reason.
    explicit HttpWorker(Sink sink);
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;
    ~HttpWorker();  // Stop()

    void Submit(Job job);
    // An exchange that is still running or waiting ends with cancelledError.
    void Cancel(std::uint64_t id);
    // Ends every exchange still running or waiting with cancelledError and joins the thread.
    void Stop();

private:
    void Run();
    // Without libcurl: fails every job with `error` until Stop().
    void RefuseAll(const std::string& error);
    void Wake();

    Sink sink_;
    void* multi_ = nullptr;  // CURLM*, made by the thread (set under mutex_), driven by it only
    std::mutex mutex_;
    std::condition_variable wakeup_;  // Wake() before there is a multi handle
    std::vector<Job> incoming_;
    std::vector<std::uint64_t> cancels_;
    bool stop_ = false;
    std::thread thread_;
};
