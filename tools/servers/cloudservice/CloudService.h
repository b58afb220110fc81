#pragma once
// A small stand-in for the game's online service, for the tests and for local play: an
// HTTPS server on 127.0.0.1 that answers the form POSTs of "/Game/Server.php" (accounts,
// cloud saves, password, newsletter, codes, match reports, scores and leaderboards, gifts
// between players, player messages and the answers to clan invitations) from a SQLite file. Modes make it fail on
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
    // Clans and the messages of the player-message actions. A clan of that tag and name,
    // owned by (and holding) the account of `ownerMail`; its id, 0 when it could not be made.
    long long AddClan(const std::string& tag, const std::string& name, const std::string& ownerMail);
    void RemoveClan(long long clan);
    // Members a clan takes at most (an accepted invitation beyond it is refused).
    void SetMaxClanMembers(int count);
    // The clan of an account (0: none), and an account's id (0: no such account).
    long long ClanOf(const std::string& mail);
    long long AccountId(const std::string& mail);
    // A message to the account, as another player's action leaves it: type 2 invites to a
    // clan ("clan id;tag"), 3 answers an invitation ("clan id;answer"), 4 tells of a removal
    // ("clan id;tag"). Its id; 0 without such an account.
    long long AddPlayerMessage(const std::string& receiverMail, int type, long long senderId,
                               const std::string& senderName, const std::string& params);
    // Type and parameters of the account's messages not marked received, oldest first.
    std::vector<std::pair<int, std::string>> PendingMessages(const std::string& mail);
    // The form fields of the last request, in the order they arrived; and how many came.
    Fields LastFields() const;
    int RequestCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
