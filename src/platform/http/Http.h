#pragma once
// The engine's HTTP client. GET and form POST are performed on one worker thread owned by
// this area, which loads libcurl when the first request starts it; their replies are handed
// back to the game thread in Pump(), which the frame loop calls once per frame. Every
// function here is meant for the game thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class HttpRequest;

class Http {
public:
    // Ordered (name, value) pairs: request headers, and the fields of a form.
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // A reply whose body would be larger than this fails (memory protection). A GET or a
    // POST can ask for a smaller limit; either way the body is refused while it arrives, so
    // no more than the limit is ever held.
    static constexpr std::size_t maxBodyBytes = std::size_t{64} << 20;
    static constexpr double defaultConnectTimeout = 15.0;  // seconds
    static constexpr double defaultRequestTimeout = 60.0;  // seconds, the whole exchange
    static constexpr int maxRedirects = 5;

    // Both return at once; the exchange runs on the worker. Only http and https URLs of the
    // form HttpUrl accepts are; any other URL, and any header whose name is not an HTTP token or whose value
    // holds CR, LF or NUL, is refused: the request is done at the next Pump() with an error,
    // and nothing is sent. Redirects are followed (at most maxRedirects); a redirect from
    // https to http is refused.
    // A body over maxBody bytes (at most maxBodyBytes) fails with "Response body larger than
    // the limit of ...", without data.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const Pairs& headers = {},
                                            std::size_t maxBody = maxBodyBytes);
    // POST of fields as application/x-www-form-urlencoded, in the given order; in names and
    // values every byte but letters, digits, '-', '.', '_' and '~' is percent-encoded (a
    // blank becomes "%20"). The reply's body is bounded as a GET's.
    static std::shared_ptr<HttpRequest> PostForm(const std::string& url, const Pairs& fields,
                                                 const Pairs& headers = {}, std::size_t maxBody = maxBodyBytes);

    // Delivers every request finished since the last call, in the order they finished: sets
    // its reply and done, then runs its callbacks. A Pump() called from such a callback
    // returns at once, so deliveries never overtake one another.
    static void Pump();
    // Cancels every exchange still running and joins the worker; those requests are done at
    // the next Pump() with the error "Request cancelled". Runs by itself at process exit.
    // A request made afterwards starts a new worker.
    static void Shutdown();
    // Requests made and not yet delivered by Pump().
    static int PendingCount();

    // TLS peers and host names are always verified. This CA bundle (PEM) replaces the system's
    // for requests made from now on; an empty path goes back to the environment variable
    // GALEBORN_CA_FILE if set, else to the system's bundle. False (and logged) when the file
    // cannot be read; the setting is then unchanged.
    static bool SetCaFile(const std::string& path);
    // Time limits in seconds for requests made from now on: to connect, and for the whole
    // exchange. Both must be positive and finite, else false (logged) and nothing changes.
    static bool SetTimeouts(double connectSeconds, double requestSeconds);

private:
    friend class HttpRequest;
    static std::shared_ptr<HttpRequest> Start(const std::string& url, const Pairs& headers,
                                              bool post, const Pairs& fields, std::size_t maxBody);
    static void Cancel(std::uint64_t id);
};
