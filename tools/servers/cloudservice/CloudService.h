#pragma once
// A small stand-in for the game's online service, for the tests and for local play: an
// HTTPS server on 127.0.0.1 that answers the form POSTs of "/Game/Server.php" (accounts,
// cloud saves, password, newsletter, codes, match reports, scores and leaderboards, gifts
// between players) from a SQLite file. Modes make it fail on
// purpose: HTTP errors, slow answers, malformed replies, error replies, corrupted saves.
// Runs on its own thread between Start() and Stop(); every public call is thread-safe.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CloudService {
public:
    struct Options {
        std::string databasePath;  // SQLite file (":memory:" for a throw-away store)
        std::string certFile;      // PEM server certificate and key
        std::string keyFile;
        std::string hashCode;      // the game's access token ("Hash")
        std::string salt;          // appended to the text of every data digest
        int port = 0;              // 0: the system picks one
    };
    enum class Mode {
        Normal,
        HttpError,     // every request gets "500 Internal Server Error"
        Slow,          // every answer waits delayMs first
        Malformed,     // replies cut short in the middle of a tag
        ErrorReply,    // "<ERROR=tCloudErrorServiceBusy#test>" without a marker
        CorruptSave,   // a save sent back carries a digest that does not match it
    };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    explicit CloudService(Options options);
    ~CloudService();
    CloudService(const CloudService&) = delete;
    CloudService& operator=(const CloudService&) = delete;

    // Opens the store, binds and starts serving; false (with `error()`) when it could not.
    bool Start();
    void Stop();
    int port() const;
    const std::string& error() const;
    // "http://127.0.0.1:<port>/Game/Server.php": the game's form of the endpoint.
    std::string endpoint() const;

    void SetMode(Mode mode, int delayMs = 0);
    // Adds a code that RedeemCode accepts once per account, granting `sku` (may be empty).
    void AddRedeemCode(const std::string& code, const std::string& sku);
    // The challenge list every login brings (the "CHALLANGE" block; empty: none).
    void SetChallenges(const std::string& list);
    // Items delivered to the account (";"-separated, as the login's "ADD_SKU_ITEMS" block
    // carries them) until it asks to forget them; put after what is already waiting, or
    // before it.
    enum class Place { after, before };
    void DeliverItems(const std::string& mail, const std::string& items, Place place = Place::after);
    // Keeps `data` as the account's cloud save, with its digest, as an upload from another
    // device would; false when there is no such account.
    bool SetSave(const std::string& mail, const std::string& data, const std::string& saveName = "gameplay");
    // The tournament block's contents every login brings (empty: none).
    void SetActiveTournament(const std::string& block);
    // Serves `body` to a GET of `path` (the promotion file, its images); the other paths
    // answer 404. How many GETs of the path came.
    void ServeFile(const std::string& path, const std::string& body);
    int FileRequestCount(const std::string& path) const;
    // "https://127.0.0.1:<port>" + path.
    std::string FileUrl(const std::string& path) const;
    // Answers every later request of the action with `reply` as it stands (a fixture for
    // the client's parsers); an empty reply goes back to the normal answer.
    void SetFixedReply(const std::string& action, const std::string& reply);
    // The form fields of the last request, in the order they arrived; and how many came.
    Fields LastFields() const;
    int RequestCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
