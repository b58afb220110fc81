#include "platform/http/HttpWorker.h"

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/http/CurlLibrary.h"
#include "platform/http/Http.h"

namespace {

const CurlLibrary& Curl() { return CurlLibrary::Get(); }

// One exchange in flight. Made, driven and freed on the worker thread only.
struct Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string postBody;  // libcurl reads it in place while the exchange runs
    std::string body;
    HttpRequest::HeaderMap headers;
    std::string lastHeader;  // for folded continuation lines
    std::size_t maxBody = 0;
    int status = 0;          // of the response being received
    std::string reason;
    bool tooLarge = false;
    bool downgrade = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) Curl().easyCleanup(easy);
        Curl().slistFreeAll(headerList);
    }
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    HttpRequest::NameLess less;
    return !less(a, b) && !less(b, a);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool IsRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The reason phrase for a status line that carries none (HTTP/2 and later send only the
// code): the usual phrase of the common error codes, else nothing.
const char* StandardReason(int status) {
    switch (status) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 402: return "Payment Required";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 406: return "Not Acceptable";
        case 407: return "Proxy Authentication Required";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 411: return "Length Required";
        case 412: return "Precondition Failed";
        case 413: return "Content Too Large";
        case 414: return "URI Too Long";
        case 415: return "Unsupported Media Type";
        case 416: return "Range Not Satisfiable";
        case 417: return "Expectation Failed";
        case 421: return "Misdirected Request";
        case 422: return "Unprocessable Content";
        case 425: return "Too Early";
        case 426: return "Upgrade Required";
        case 428: return "Precondition Required";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 451: return "Unavailable For Legal Reasons";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        case 505: return "HTTP Version Not Supported";
        case 511: return "Network Authentication Required";
        default: return "";
    }
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (length > t->maxBody - t->body.size()) {
        t->tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    t->body.append(data, length);
    return length;
}

// libcurl hands over one whole header line at a time, status lines included: one block per
// response received (interim 1xx responses and every hop of a redirect). Each status line
// starts a fresh block, so what remains at the end belongs to the final response.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    std::string_view line(data, length);

    if (line.starts_with("HTTP/")) {
        t->headers.clear();
        t->body.clear();
        t->lastHeader.clear();
        t->status = 0;
        t->reason.clear();
        std::string_view rest = Trim(line);
        const size_t space = rest.find(' ');
        rest = space == std::string_view::npos ? std::string_view() : Trim(rest.substr(space + 1));
        size_t digits = 0;
        while (digits < rest.size() && digits < 3 && rest[digits] >= '0' && rest[digits] <= '9') {
            t->status = t->status * 10 + (rest[digits] - '0');
            ++digits;
        }
        t->reason = std::string(Trim(rest.substr(digits)));
        return length;
    }

    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        // A folded line continues the value of the header before it.
        std::string_view more = Trim(line);
        auto it = t->headers.find(t->lastHeader);
        if (it != t->headers.end() && !more.empty()) {
            if (!it->second.empty()) it->second += ' ';
            it->second.append(more);
        }
        return length;
    }

    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return length;  // blank line or junk
    std::string name(line.substr(0, colon));
    std::string_view value = Trim(line.substr(colon + 1));

    if (IsRedirectStatus(t->status) && EqualsNoCase(name, "Location") &&
        StartsWithNoCase(value, "http:")) {
        char* current = nullptr;
        Curl().easyGetinfo(t->easy, CURLINFO_EFFECTIVE_URL, &current);
        if (current && StartsWithNoCase(current, "https:")) {
            t->downgrade = true;
            return 0;  // aborts the exchange before libcurl follows
        }
    }

    auto [it, added] = t->headers.try_emplace(name, value);
    if (!added) {
        it->second += ", ";
        it->second.append(value);
    }
    t->lastHeader = std::move(name);
    return length;
}

// Configures the easy handle of t for job. Returns libcurl's first failure, or CURLE_OK.
CURLcode Configure(Transfer& t, HttpWorker::Job& job) {
    CURL* e = t.easy;
    CURLcode rc = CURLE_OK;
    auto set = [&rc](CURLcode r) {
        if (rc == CURLE_OK) rc = r;
    };
    const bool https = StartsWithNoCase(job.url, "https:");

    set(Curl().easySetopt(e, CURLOPT_URL, job.url.c_str()));
    set(Curl().easySetopt(e, CURLOPT_PRIVATE, static_cast<void*>(&t)));
    set(Curl().easySetopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
    set(Curl().easySetopt(e, CURLOPT_NOSIGNAL, 1L));
    // An exchange cancelled (or stopped with the game) during its name lookup leaves the
    // lookup's thread to end by itself instead of waiting for it: a slow name server would
    // otherwise hold the game's exit. (Left alone by a libcurl older than this option.)
    Curl().easySetopt(e, CURLOPT_QUICK_EXIT, 1L);
    set(Curl().easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
    // Redirects: never from https down to http. The header callback also refuses a later hop
    // down to http after a chain that started on http and went up to https.
    set(Curl().easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L));
    set(Curl().easySetopt(e, CURLOPT_MAXREDIRS, static_cast<long>(Http::maxRedirects)));
    set(Curl().easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https"));
    // TLS: peer and host name always verified.
    set(Curl().easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
    set(Curl().easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
    if (!job.caFile.empty()) {
        // The given bundle is the whole trust: the system's certificate folder is not added.
        set(Curl().easySetopt(e, CURLOPT_CAINFO, job.caFile.c_str()));
        set(Curl().easySetopt(e, CURLOPT_CAPATH, static_cast<char*>(nullptr)));
    }
    set(Curl().easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs));
    set(Curl().easySetopt(e, CURLOPT_TIMEOUT_MS, job.requestTimeoutMs));
    set(Curl().easySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBody)));
    set(Curl().easySetopt(e, CURLOPT_WRITEFUNCTION, &OnBody));
    set(Curl().easySetopt(e, CURLOPT_WRITEDATA, static_cast<void*>(&t)));
    set(Curl().easySetopt(e, CURLOPT_HEADERFUNCTION, &OnHeader));
    set(Curl().easySetopt(e, CURLOPT_HEADERDATA, static_cast<void*>(&t)));

    for (const std::string& line : job.headerLines) {
        curl_slist* grown = Curl().slistAppend(t.headerList, line.c_str());
        if (!grown) return CURLE_OUT_OF_MEMORY;
        t.headerList = grown;
    }
    if (t.headerList) set(Curl().easySetopt(e, CURLOPT_HTTPHEADER, t.headerList));

    if (job.post) {
        t.postBody = std::move(job.postBody);
        set(Curl().easySetopt(e, CURLOPT_POST, 1L));
        set(Curl().easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size())));
        set(Curl().easySetopt(e, CURLOPT_POSTFIELDS, t.postBody.c_str()));
    }
    return rc;
}

// "64 MiB", "256 KiB", "1000 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

HttpWorker::Result Cancelled(std::uint64_t id) {
    HttpWorker::Result r;
    r.id = id;
    r.error = HttpWorker::cancelledError;
    return r;
}

HttpWorker::Result Finished(Transfer& t, CURLcode rc) {
    HttpWorker::Result r;
    r.id = t.id;
    if (rc != CURLE_OK) {
        // A transport failure carries only its message: a half-received reply is not shown.
        if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
            r.error = "Response body larger than the limit of " + SizeText(t.maxBody);
        } else if (t.downgrade) {
            r.error = "Redirect from https to http refused";
        } else if (t.errorBuffer[0] != '\0') {
            r.error = t.errorBuffer;
        } else {
            r.error = Curl().easyStrerror(rc);
        }
        return r;
    }
    long code = 0;
    Curl().easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    r.status = static_cast<int>(code);
    r.body = std::move(t.body);
    r.headers = std::move(t.headers);
    if (r.status >= 400) {
        std::string reason = t.status == r.status ? t.reason : std::string();
        if (reason.empty()) reason = StandardReason(r.status);
        r.error = std::to_string(r.status);
        if (!reason.empty()) r.error += " " + reason;
    }
    return r;
}

}  // namespace

HttpWorker::HttpWorker(Sink sink) : sink_(std::move(sink)) { thread_ = std::thread([this] { Run(); }); }

HttpWorker::~HttpWorker() {
    Stop();
    if (multi_) Curl().multiCleanup(static_cast<CURLM*>(multi_));
}

void HttpWorker::Submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    Wake();
}

void HttpWorker::Cancel(std::uint64_t id) {
    {
        std::lock_guard lock(mutex_);
        cancels_.push_back(id);
    }
    Wake();
}

void HttpWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    Wake();
    if (thread_.joinable()) thread_.join();
}

void HttpWorker::Wake() {
    std::lock_guard lock(mutex_);
    if (multi_) {
        Curl().multiWakeup(static_cast<CURLM*>(multi_));
    } else {
        wakeup_.notify_one();
    }
}

void HttpWorker::Run() {
    // libcurl is loaded here, beside the game thread, when the first request starts the worker.
    std::string unusable = Curl().error;
    CURLM* multi = nullptr;
    if (unusable.empty()) {
        multi = Curl().multiInit();
        if (!multi) unusable = "libcurl could not make a multi handle";
    }
    if (!unusable.empty()) return RefuseAll(unusable);
    {
        std::lock_guard lock(mutex_);
        multi_ = multi;
    }
    std::map<std::uint64_t, std::unique_ptr<Transfer>> active;  // by id: start order

    auto drop = [&](std::map<std::uint64_t, std::unique_ptr<Transfer>>::iterator it) {
        Curl().multiRemoveHandle(multi, it->second->easy);
        active.erase(it);
    };

    for (;;) {
        std::vector<Job> jobs;
        std::vector<std::uint64_t> cancels;
        bool stop = false;
        {
            std::lock_guard lock(mutex_);
            jobs.swap(incoming_);
            cancels.swap(cancels_);
            stop = stop_;
        }

        std::set<std::uint64_t> cancelledJobs;
        for (std::uint64_t id : cancels) {
            auto it = active.find(id);
            if (it != active.end()) {
                drop(it);
                sink_(Cancelled(id));
            } else {
                cancelledJobs.insert(id);  // still waiting in this batch, or already finished
            }
        }

        for (Job& job : jobs) {
            if (stop || cancelledJobs.count(job.id)) {
                sink_(Cancelled(job.id));
                continue;
            }
            auto t = std::make_unique<Transfer>();
            t->id = job.id;
            t->maxBody = job.maxBodyBytes;
            t->easy = Curl().easyInit();
            CURLcode rc = t->easy ? Configure(*t, job) : CURLE_FAILED_INIT;
            if (rc == CURLE_OK && Curl().multiAddHandle(multi, t->easy) != CURLM_OK) rc = CURLE_FAILED_INIT;
            if (rc != CURLE_OK) {
                sink_(Finished(*t, rc));
                continue;
            }
            active.emplace(job.id, std::move(t));
        }

        if (stop) break;

        int running = 0;
        Curl().multiPerform(multi, &running);
        int left = 0;
        while (CURLMsg* message = Curl().multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            Curl().easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
            const CURLcode rc = message->data.result;
            auto it = active.find(t->id);
            sink_(Finished(*t, rc));
            drop(it);
        }

        // Sleeps until a socket is ready, libcurl's next timer, or Wake().
        if (Curl().multiPoll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    while (!active.empty()) {
        const std::uint64_t id = active.begin()->first;
        drop(active.begin());
        sink_(Cancelled(id));
    }
}

void HttpWorker::RefuseAll(const std::string& error) {
    for (;;) {
        std::vector<Job> jobs;
        bool stop = false;
        {
            std::unique_lock lock(mutex_);
            wakeup_.wait(lock, [this] { return stop_ || !incoming_.empty(); });
            jobs.swap(incoming_);
            cancels_.clear();  // every job ends at once: none is left to cancel
            stop = stop_;
        }
        for (const Job& job : jobs) {
            Result r;
            r.id = job.id;
            r.error = stop ? cancelledError : error;
            sink_(std::move(r));
        }
        if (stop) return;
    }
}
