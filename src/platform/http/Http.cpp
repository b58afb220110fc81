#include "platform/http/Http.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpUrl.h"
#include "platform/http/HttpWorker.h"
#include "platform/log/Log.h"

namespace {

struct State {
    std::mutex mutex;
    // Requests made and not yet delivered; the http area keeps them alive until Pump(), so a
    // caller may drop its pointer and still get its callback.
    std::unordered_map<std::uint64_t, std::shared_ptr<HttpRequest>> pending;
    std::deque<HttpWorker::Result> finished;  // in the order the exchanges ended
    std::uint64_t nextId = 1;
    long connectTimeoutMs = std::lround(Http::defaultConnectTimeout * 1000);
    long requestTimeoutMs = std::lround(Http::defaultRequestTimeout * 1000);
    std::string caFile;
    bool pumping = false;  // touched by Pump() only
    std::unique_ptr<HttpWorker> worker;

    // At process exit: the worker is stopped and joined before anything it uses goes away.
    // What is still queued is dropped without running callbacks.
    ~State() {
        std::unique_ptr<HttpWorker> w;
        {
            std::lock_guard lock(mutex);
            w = std::move(worker);
        }
        w.reset();
    }
};

State& GetState() {
    static State state;
    return state;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    HttpRequest::NameLess less;
    return !less(a, b) && !less(b, a);
}

bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Header names must be HTTP tokens and values must not hold CR, LF or NUL: outside text can
// then never add a header or split the request.
bool ValidHeader(const std::string& name, const std::string& value) {
    if (name.empty()) return false;
    for (char c : name)
        if (!IsTokenChar(c)) return false;
    for (char c : value)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

// libcurl's form of one header line: "Name: value"; an empty value is written "Name;", which
// libcurl sends as an empty header ("Name:" alone would remove the header instead).
std::string HeaderLine(const std::string& name, const std::string& value) {
    if (value.empty()) return name + ";";
    return name + ": " + value;
}

// A form name or value as application/x-www-form-urlencoded: every byte but the unreserved
// characters (letters, digits, '-', '.', '_', '~') as %XX in capitals, a blank as "%20".
void Escape(std::string_view text, std::string& out) {
    constexpr char hex[] = "0123456789ABCDEF";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 0xF];
        }
    }
}

bool ToMilliseconds(double seconds, long& ms) {
    if (!std::isfinite(seconds) || seconds <= 0) return false;
    const double value = seconds * 1000.0;
    // At least 1 ms (libcurl reads 0 as "no limit"); at most INT_MAX ms (about 24 days).
    ms = value < 1.0 ? 1L : value > static_cast<double>(INT_MAX) ? static_cast<long>(INT_MAX)
                                                                  : std::lround(value);
    return true;
}

}  // namespace

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const Pairs& headers, std::size_t maxBody) {
    return Start(url, headers, false, {}, maxBody);
}

std::shared_ptr<HttpRequest> Http::PostForm(const std::string& url, const Pairs& fields,
                                            const Pairs& headers, std::size_t maxBody) {
    return Start(url, headers, true, fields, maxBody);
}

std::shared_ptr<HttpRequest> Http::Start(const std::string& url, const Pairs& headers, bool post,
                                         const Pairs& fields, std::size_t maxBody) {
    std::string refusal;
    HttpUrl::Parse(url, refusal);

    HttpWorker::Job job;
    job.url = url;
    job.post = post;
    job.maxBodyBytes = std::min(maxBody, maxBodyBytes);
    bool callerSetExpect = false;
    for (const auto& [name, value] : headers) {
        if (refusal.empty() && !ValidHeader(name, value))
            refusal = "Invalid request header (name not a token, or CR, LF or NUL in the value)";
        if (EqualsNoCase(name, "Expect")) callerSetExpect = true;
        job.headerLines.push_back(HeaderLine(name, value));
    }
    if (post) {
        // libcurl would send "Expect: 100-continue" before larger bodies and wait for the
        // server's go-ahead, which servers that ignore it turn into a stall of a second.
        if (!callerSetExpect) job.headerLines.push_back("Expect:");
        for (std::size_t i = 0; i < fields.size() && refusal.empty(); ++i) {
            if (i > 0) job.postBody += '&';
            Escape(fields[i].first, job.postBody);
            job.postBody += '=';
            Escape(fields[i].second, job.postBody);
        }
    }
    const char* envCa = std::getenv("GALEBORN_CA_FILE");

    State& s = GetState();
    std::shared_ptr<HttpRequest> request;
    {
        std::lock_guard lock(s.mutex);
        const std::uint64_t id = s.nextId++;
        request.reset(new HttpRequest(id, url));
        s.pending.emplace(id, request);
        job.id = id;
        job.connectTimeoutMs = s.connectTimeoutMs;
        job.requestTimeoutMs = s.requestTimeoutMs;
        job.caFile = !s.caFile.empty() ? s.caFile : envCa ? envCa : "";

        if (refusal.empty() && !s.worker) {
            try {
                State* state = &s;
                s.worker = std::make_unique<HttpWorker>([state](HttpWorker::Result&& result) {
                    std::lock_guard inner(state->mutex);
                    state->finished.push_back(std::move(result));
                });
            } catch (const std::exception& e) {
                refusal = std::string("The HTTP worker could not start: ") + e.what();
            }
        }
        if (refusal.empty()) {
            s.worker->Submit(std::move(job));
            return request;
        }
        // A refused request is done at the next Pump(), like any other failure.
        HttpWorker::Result result;
        result.id = id;
        result.error = refusal;
        s.finished.push_back(std::move(result));
    }
    Log::Error("Http: request refused: " + refusal);
    return request;
}

void Http::Pump() {
    State& s = GetState();
    if (s.pumping) return;
    s.pumping = true;
    std::deque<HttpWorker::Result> batch;
    {
        std::lock_guard lock(s.mutex);
        batch.swap(s.finished);
    }
    for (HttpWorker::Result& result : batch) {
        std::shared_ptr<HttpRequest> request;
        {
            std::lock_guard lock(s.mutex);
            auto it = s.pending.find(result.id);
            if (it == s.pending.end()) continue;
            request = std::move(it->second);
            s.pending.erase(it);
        }
        request->Deliver(result.status, std::move(result.error), std::move(result.body),
                         std::move(result.headers));
    }
    s.pumping = false;
}

void Http::Shutdown() {
    State& s = GetState();
    std::unique_ptr<HttpWorker> worker;
    {
        std::lock_guard lock(s.mutex);
        worker = std::move(s.worker);
    }
    // Outside the lock: the worker's last results go through the state's queue.
    if (worker) worker->Stop();
}

int Http::PendingCount() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.pending.size());
}

bool Http::SetCaFile(const std::string& path) {
    if (!path.empty()) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) {
            Log::Error("Http: cannot read the CA bundle " + path);
            return false;
        }
        std::fclose(file);
    }
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.caFile = path;
    return true;
}

bool Http::SetTimeouts(double connectSeconds, double requestSeconds) {
    long connectMs = 0;
    long requestMs = 0;
    if (!ToMilliseconds(connectSeconds, connectMs) || !ToMilliseconds(requestSeconds, requestMs)) {
        Log::Error("Http: time limits must be positive and finite");
        return false;
    }
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.connectTimeoutMs = connectMs;
    s.requestTimeoutMs = requestMs;
    return true;
}

void Http::Cancel(std::uint64_t id) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (s.worker) s.worker->Cancel(id);
}
