#include "CloudService.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// Both the POST route in Start and endpoint() use this path, so the two stay in step.
constexpr const char* servicePath = "/Game/Server.php";
// Sent to the client as MIN_SAVE_DELAY in the login reply; StoreGameSave itself takes saves at any
// pace.
constexpr int minSaveDelayMinutes = 1;
// Members a clan takes unless a test sets another bound.
constexpr long long defaultMaxClanMembers = 30;

// Writes two lowercase digits per byte, high half first: the byte 0xA7 becomes "a7". The case
// matters because digests are compared as plain strings, so a client sending uppercase digits
// would not match.
std::string Hex(const unsigned char* bytes, unsigned length) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < length; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Gives the digest as hex text, or an empty string when the digest call fails. The length comes
// from EVP_Digest, so the same helper serves MD5 (32 characters) and SHA-256 (64 characters).
std::string Digest(const EVP_MD* kind, const std::string& text) {
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (EVP_Digest(text.data(), text.size(), bytes, &length, kind, nullptr) != 1) return {};
    return Hex(bytes, length);
}

std::string Md5(const std::string& text) { return Digest(EVP_md5(), text); }

std::string Base64(const std::string& text) {
    // Every started group of 3 bytes takes 4 characters, and EVP_EncodeBlock also writes a closing
    // NUL, hence the extra 1. For 4 input bytes this reserves 4 * 2 + 1 = 9.
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // Cuts off the NUL: EVP_EncodeBlock returns the length without it, 8 for the 4-byte case.
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// Returns 0 to 15 in either letter case, or -1 for another character, which DecodeFormPart uses to
// tell a real escape from a stray '%'.
int FromHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes form encoding for one name or value: "a+b%2Fc" becomes "a b/c". It must run after the
// body is split at '&' and '=', since an encoded "%26" or "%3D" would otherwise be taken for a
// separator.
std::string DecodeFormPart(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // The bound keeps both digits inside the text. A '%' without two hex digits after it,
            // as in "5%" or "%zz", is not an error and falls through to be copied as it stands.
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && FromHex(text[i + 1]) >= 0 && FromHex(text[i + 2]) >= 0) {
            out += static_cast<char>(FromHex(text[i + 1]) * 16 + FromHex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The fields of an application/x-www-form-urlencoded body, in order.
CloudService::Fields ParseForm(std::string_view body) {
    CloudService::Fields fields;
    std::size_t start = 0;
    // The test is <= so that start may equal the size, where substr still gives an empty piece.
    // After the last item, end is the size and start becomes size + 1, which ends the loop.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view item = body.substr(start, end - start);
        // Empty pieces, as from "a=1&&b=2" or an empty body, add no field.
        if (!item.empty()) {
            const std::size_t equals = item.find('=');
            // Only the first '=' splits, so "a=b=c" gives the value "b=c", while a bare "a" is
            // kept with an empty value.
            if (equals == std::string_view::npos) fields.emplace_back(DecodeFormPart(item), "");
            else fields.emplace_back(DecodeFormPart(item.substr(0, equals)), DecodeFormPart(item.substr(equals + 1)));
        }
        start = end + 1;
    }
    return fields;
}

// The first field of that name wins when it is repeated. A missing field and an empty one both
// give an empty string; use HasField where the difference matters.
std::string Field(const CloudService::Fields& fields, const std::string& name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

bool HasField(const CloudService::Fields& fields, const std::string& name) {
    for (const auto& field : fields)
        if (field.first == name) return true;
    return false;
}

// A text a player chose goes into a reply only when it cannot be read as reply syntax.
bool SafeInReply(const std::string& text) { return text.find_first_of("<>") == std::string::npos; }

// The key goes into the tag unescaped, so it must not hold '<' or '>'.
std::string Error(const std::string& key) { return "<ERROR=" + key + ">"; }

// One prepared statement, finalised with the object.
class Statement {
public:
    // A statement that cannot be prepared does not throw: ok_ stays false and Step and Run then
    // return false, so callers see the failure there. The finalise in the destructor accepts the
    // null statement left behind.
    Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(statement_); }
    // Parameters count from 1, while the columns read by Text and Int count from 0.
    // SQLITE_TRANSIENT makes SQLite copy the text, which lets callers bind temporaries such as the
    // result of Field. An empty string is bound as empty text and not as NULL, so it passes the
    // NOT NULL columns. Returning the object allows chained calls.
    Statement& Bind(int index, const std::string& text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, long long value) {
        sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    // True while there is a row to read; the end of the rows and an error both give false. Text
    // and Int are to be called only after it returned true.
    bool Step() { return ok_ && sqlite3_step(statement_) == SQLITE_ROW; }
    // For statements that change data: a broken constraint, such as a duplicate key, gives false.
    // Success does not mean a row was touched; an UPDATE or DELETE that matches nothing also
    // returns true, so callers that care ask sqlite3_changes.
    bool Run() {
        if (!ok_) return false;
        const int rc = sqlite3_step(statement_);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(statement_, column);
        // The length is taken from SQLite and not from a NUL, so text with a NUL inside survives,
        // and a NULL column becomes an empty string.
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }
    long long Int(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
    bool ok_ = false;
};

// The account row as Authenticate read it for this request. Authenticate fills it by position, so
// the order of the fields must match its initialiser.
struct Account {
    long long id = 0;
    bool newsletter = false;
    std::string playerName;
};

}  // namespace

// Holds the state and the request logic behind the public class. The action methods expect the
// mutex to be held already, by Handle or by a public method, and do not lock it themselves. It is
// not recursive, so calling a locking public method from in here would deadlock.
struct CloudService::Impl {
    Options options;
    sqlite3* db = nullptr;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    // Atomic because port() and endpoint() read it without the mutex. It is -1 until Start has
    // bound a socket.
    std::atomic<int> port{-1};
    std::string error;
    mutable std::mutex mutex;  // the store, the mode and the record of the last request
    Mode mode = Mode::Normal;
    int delayMs = 0;
    Fields lastFields;
    int requestCount = 0;
    // Pairs of action and reply; SetFixedReply keeps at most one per action.
    std::vector<std::pair<std::string, std::string>> fixedReplies;
    std::string challenges;
    std::string tournament;
    std::map<std::string, std::string> files;
    // Counts GET requests by path, including those answered with 404.
    std::map<std::string, int> fileCounts;
    long long maxClanMembers = defaultMaxClanMembers;

    // Opens the file and creates the tables that are missing, so an existing database keeps its
    // rows. On failure the reason is left in error.
    bool OpenStore() {
        if (sqlite3_open(options.databasePath.c_str(), &db) != SQLITE_OK) {
            error = "cannot open " + options.databasePath;
            return false;
        }
        // Several rules rest on these keys: one save per account and name, one use of a code per
        // account, one score row per account and tier, and at most one clan per account. SQLite
        // numbers the rows of an empty table with an INTEGER PRIMARY KEY from 1, which leaves 0
        // free to mean "none" in the methods that return ids.
        const char* schema =
            "CREATE TABLE IF NOT EXISTS accounts(id INTEGER PRIMARY KEY, mail TEXT UNIQUE NOT NULL,"
            " salt TEXT NOT NULL, secret TEXT NOT NULL, newsletter INTEGER NOT NULL, player_name TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS saves(account INTEGER NOT NULL, name TEXT NOT NULL, data TEXT NOT NULL,"
            " md5 TEXT NOT NULL, PRIMARY KEY(account, name));"
            "CREATE TABLE IF NOT EXISTS codes(code TEXT PRIMARY KEY, sku TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS redeemed(code TEXT NOT NULL, account INTEGER NOT NULL,"
            " PRIMARY KEY(code, account));"
            "CREATE TABLE IF NOT EXISTS matches(session INTEGER NOT NULL, session_key INTEGER NOT NULL,"
            " players TEXT NOT NULL, PRIMARY KEY(session, session_key));"
            "CREATE TABLE IF NOT EXISTS scores(account INTEGER NOT NULL, tier INTEGER NOT NULL,"
            " games INTEGER NOT NULL, points INTEGER NOT NULL, PRIMARY KEY(account, tier));"
            "CREATE TABLE IF NOT EXISTS gifts(id INTEGER PRIMARY KEY, receiver INTEGER NOT NULL,"
            " sender INTEGER NOT NULL, item TEXT NOT NULL, message TEXT NOT NULL, done INTEGER NOT NULL);"
            "CREATE TABLE IF NOT EXISTS delivered(account INTEGER PRIMARY KEY, items TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS challenges_done(account INTEGER NOT NULL, challenge INTEGER NOT NULL,"
            " PRIMARY KEY(account, challenge));"
            "CREATE TABLE IF NOT EXISTS clans(id INTEGER PRIMARY KEY, tag TEXT UNIQUE NOT NULL, name TEXT NOT NULL,"
            " owner INTEGER NOT NULL);"
            "CREATE TABLE IF NOT EXISTS clan_members(account INTEGER PRIMARY KEY, clan INTEGER NOT NULL);"
            "CREATE TABLE IF NOT EXISTS messages(id INTEGER PRIMARY KEY, receiver INTEGER NOT NULL,"
            " type INTEGER NOT NULL, sender INTEGER NOT NULL, sender_name TEXT NOT NULL, params TEXT NOT NULL,"
            " message TEXT NOT NULL, received INTEGER NOT NULL DEFAULT 0, answered INTEGER NOT NULL DEFAULT 0);";
        if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
            error = std::string("cannot create the tables: ") + sqlite3_errmsg(db);
            return false;
        }
        return true;
    }

    // The client sends the MD5 of the password; only a salted SHA-256 of that is kept.
    static std::string Secret(const std::string& salt, const std::string& passwordDigest) {
        return Digest(EVP_sha256(), salt + passwordDigest);
    }

    // Finds the account by Mail, then hashes the received Password with the stored salt and
    // compares it with the stored secret. An unknown mail and a wrong password give the same empty
    // result, so the caller cannot tell them apart.
    std::optional<Account> Authenticate(const Fields& fields) {
        Statement find(db, "SELECT id, salt, secret, newsletter, player_name FROM accounts WHERE mail = ?");
        if (!find.Bind(1, Field(fields, "Mail")).Step()) return std::nullopt;
        if (Secret(find.Text(1), Field(fields, "Password")) != find.Text(2)) return std::nullopt;
        return Account{find.Int(0), find.Int(3) != 0, find.Text(4)};
    }

    std::string Register(const Fields& fields) {
        const std::string mail = Field(fields, "Mail");
        // The password arrives as an MD5 in hex, so any length other than 32 is refused. Of the
        // mail only the presence of an '@' is checked, which the player name below also relies on.
        if (mail.find('@') == std::string::npos || Field(fields, "Password").size() != 32)
            return Error("tCloudErrorInvalidData");
        unsigned char saltBytes[16];
        RAND_bytes(saltBytes, sizeof saltBytes);
        const std::string salt = Hex(saltBytes, sizeof saltBytes);
        Statement insert(db, "INSERT INTO accounts(mail, salt, secret, newsletter, player_name) VALUES(?, ?, ?, ?, ?)");
        insert.Bind(1, mail).Bind(2, salt).Bind(3, Secret(salt, Field(fields, "Password")));
        insert.Bind(4, static_cast<long long>(Field(fields, "Newsletter") == "1"));
        // The first player name is the part of the mail before the '@'.
        insert.Bind(5, mail.substr(0, mail.find('@')));
        // The UNIQUE mail column is what catches a second registration, so no lookup is needed
        // first. Any other failure of the insert is reported by the same key.
        if (!insert.Run()) return Error("tCloudErrorAccountExists");
        // The same fields serve as a login, so a new player gets the full login reply, with the
        // save part too if DataMD5 was sent.
        return Login(fields);
    }

    // Builds one reply from everything the client needs at start: the account, clan, gifts not yet
    // taken, delivered items, tournament, challenges and, if asked for, the save. Parts with
    // nothing to tell are left out. Sending gifts and items does not clear them; they return at
    // each login until DonePlayerGift or ResetDelivered is called.
    std::string Login(const Fields& fields) {
        const std::optional<Account> account = Authenticate(fields);
        if (!account) return Error("tCloudErrorLoginFailed");
        std::string reply = "<LOGIN_OK><MIN_SAVE_DELAY=" + std::to_string(minSaveDelayMinutes) +
                            "><EVERY_ENTER_LOGINS=0><ACCOUNT_ID=" + std::to_string(account->id) +
                            "><NEWSLETTER=" + (account->newsletter ? "1" : "0") + ">";
        if (SafeInReply(account->playerName)) reply += "<PLAYER_NAME=" + Base64(account->playerName) + ">";
        if (const auto clan = ClanOfAccount(account->id))
            reply += "<CLAN_ID=" + std::to_string(clan->first) + "><CLAN_TAG=" + clan->second + ">";
        reply += PendingGifts(account->id);
        Statement delivered(db, "SELECT items FROM delivered WHERE account = ?");
        if (delivered.Bind(1, account->id).Step() && !delivered.Text(0).empty())
            reply += "<ADD_SKU_ITEMS>" + delivered.Text(0) + "</ADD_SKU_ITEMS>";
        if (!tournament.empty()) reply += "<TOURNAMENT>" + tournament + "</TOURNAMENT>";
        if (!challenges.empty()) reply += "<CHALLANGE>" + challenges + "</CHALLANGE>";
        // Sending DataMD5, even empty, is how the client asks about its save. No stored save gives
        // an empty SAVE_DATA block, an equal digest gives the digest alone so the data need not
        // travel, and any other digest gives the whole save. CorruptSave skips the short answer,
        // so the wrong digest does reach the client.
        if (HasField(fields, "DataMD5")) {
            Statement save(db, "SELECT data, md5 FROM saves WHERE account = ? AND name = ?");
            save.Bind(1, account->id).Bind(2, Field(fields, "SaveName"));
            if (!save.Step()) reply += "<SAVE_DATA></SAVE_DATA>";
            else if (save.Text(1) == Field(fields, "DataMD5") && mode != Mode::CorruptSave)
                reply += "<DATA_MD5>" + save.Text(1) + "</DATA_MD5>";
            else reply += SaveBlocks(save.Text(0), save.Text(1));
        }
        return reply;
    }

    std::string SaveBlocks(const std::string& data, const std::string& md5) const {
        // The MD5 of the digest text is itself well formed but does not fit the data, so the
        // client sees a damaged save while the stored row stays intact.
        const std::string sentMd5 = mode == Mode::CorruptSave ? Md5(md5) : md5;
        return "<SAVE_DATA>" + data + "</SAVE_DATA><DATA_MD5>" + sentMd5 + "</DATA_MD5>";
    }

    std::string StoreGameSave(const Fields& fields, const Account& account) {
        const std::string data = Field(fields, "SaveData");
        const std::string md5 = Field(fields, "DataMD5");
        // The digest covers the data followed by the shared salt, so the client must append the
        // same salt. It is checked before the write, and a damaged upload leaves the previous save
        // in place.
        if (md5 != Md5(data + options.salt)) return Error("tCloudErrorDataCorrupted");
        // The key is account and name, so saving again under the same name replaces the old row,
        // and other names are untouched.
        Statement store(db, "INSERT OR REPLACE INTO saves(account, name, data, md5) VALUES(?, ?, ?, ?)");
        store.Bind(1, account.id).Bind(2, Field(fields, "SaveName")).Bind(3, data).Bind(4, md5);
        return store.Run() ? "<SAVE_OK>" : Error("tCloudErrorStore");
    }

    std::string LoadGameSave(const Fields& fields, const Account& account) {
        Statement save(db, "SELECT data, md5 FROM saves WHERE account = ? AND name = ?");
        save.Bind(1, account.id).Bind(2, Field(fields, "SaveName"));
        // A save that does not exist is not an error: the client gets an empty block without a
        // digest.
        return save.Step() ? SaveBlocks(save.Text(0), save.Text(1)) : "<SAVE_DATA></SAVE_DATA>";
    }

    // The caller has already checked the old password. The stored salt is kept and only the secret
    // is computed anew; a new salt would have to be written in the same update, or Authenticate
    // would no longer match.
    std::string ChangePassword(const Fields& fields, const Account& account) {
        const std::string next = Field(fields, "NewPassword");
        if (next.size() != 32) return Error("tCloudErrorInvalidData");
        Statement salt(db, "SELECT salt FROM accounts WHERE id = ?");
        if (!salt.Bind(1, account.id).Step()) return Error("tCloudErrorLoginFailed");
        Statement update(db, "UPDATE accounts SET secret = ? WHERE id = ?");
        update.Bind(1, Secret(salt.Text(0), next)).Bind(2, account.id);
        return update.Run() ? "<CHANGE_OK>" : Error("tCloudErrorStore");
    }

    std::string SetNewsletter(const Fields& fields, const Account& account) {
        Statement update(db, "UPDATE accounts SET newsletter = ? WHERE id = ?");
        // Only "1" switches it on; a missing field or any other value switches it off.
        update.Bind(1, static_cast<long long>(Field(fields, "Newsletter") == "1")).Bind(2, account.id);
        return update.Run() ? "<OK>" : Error("tCloudErrorStore");
    }

    std::string DeleteAccount(const Account& account) {
        Statement saves(db, "DELETE FROM saves WHERE account = ?");
        Statement redeemed(db, "DELETE FROM redeemed WHERE account = ?");
        Statement remove(db, "DELETE FROM accounts WHERE id = ?");
        // The && stops at the first failure, and the account row goes last, so a failed earlier
        // delete leaves an account that can still log in and ask again.
        const bool done = saves.Bind(1, account.id).Run() && redeemed.Bind(1, account.id).Run() &&
                          remove.Bind(1, account.id).Run();
        return done ? "<OK>" : Error("tCloudErrorStore");
    }

    std::string RedeemCode(const Fields& fields, const Account& account) {
        const std::string code = Field(fields, "Code");
        Statement find(db, "SELECT sku FROM codes WHERE code = ?");
        if (!find.Bind(1, code).Step()) return Error("tCloudErrorInvalidCode");
        const std::string sku = find.Text(0);
        Statement use(db, "INSERT INTO redeemed(code, account) VALUES(?, ?)");
        // The key of code and account makes the insert fail when this account used the code
        // before. Another account can still redeem the same code.
        if (!use.Bind(1, code).Bind(2, account.id).Run()) return Error("tCloudErrorCodeUsed");
        // A code with no item, or with one that would break the tags, is still used up and
        // answered with a plain OK.
        return sku.empty() || !SafeInReply(sku) ? "<OK>" : "<OK><SKU=" + sku + ">";
    }

    // The digest a match report carries: the report's own values with the salt after them.
    bool SessionHashMatches(const Fields& fields, const std::string& text) const {
        return Field(fields, "SessionHash") == Md5(text + options.salt);
    }

    std::string StartingGame(const Fields& fields) {
        const std::string id = Field(fields, "SessionID"), key = Field(fields, "SessionKey");
        // The order of the joined values is part of the protocol: player ids, player types,
        // session id, session key, then the salt. Changing it here would refuse every client's
        // report.
        if (!SessionHashMatches(fields, Field(fields, "PlayersIDs") + Field(fields, "PlayersTypes") + id + key))
            return Error("tCloudErrorInvalidData");
        // Several reports of the same session and key leave one row, the last one, and are not
        // treated as errors.
        Statement insert(db, "INSERT OR REPLACE INTO matches(session, session_key, players) VALUES(?, ?, ?)");
        insert.Bind(1, std::atoll(id.c_str())).Bind(2, std::atoll(key.c_str())).Bind(3, Field(fields, "PlayersIDs"));
        return insert.Run() ? "<STARTINGGAME_OK>" : Error("tCloudErrorStore");
    }

    // Points go to the tier's row and to the all-time row (tier 0); a game counts on both.
    std::string AddPlayerScore(const Fields& fields, const Account& account) {
        const std::string points = Field(fields, "AddPoints"), tier = Field(fields, "Type");
        if (!SessionHashMatches(fields, points + tier + Field(fields, "SessionID") + Field(fields, "SessionKey")))
            return Error("tCloudErrorInvalidData");
        // With NotSetPoints the game is counted but adds no points. The digest above still covers
        // AddPoints as it was sent.
        const long long add = Field(fields, "NotSetPoints") == "1" ? 0 : std::atoll(points.c_str());
        for (const long long t : {0LL, std::atoll(tier.c_str())}) {
            // The first game creates the row with games 1, and later ones add to it. For tier 2, a
            // game of 10 points and then one of 5 leave games 2 and points 15 both in row 2 and in
            // row 0.
            Statement row(db, "INSERT INTO scores(account, tier, games, points) VALUES(?, ?, 1, ?)"
                              " ON CONFLICT(account, tier) DO UPDATE SET games = games + 1, points = points + excluded.points");
            if (!row.Bind(1, account.id).Bind(2, t).Bind(3, add).Run()) return Error("tCloudErrorStore");
        }
        return "<ADDSCORE_OK>";
    }

    // The rank of an account on a tier's board: 1 + the accounts with more points.
    long long Position(long long account, long long tier) {
        // Joins the account's own row with the rows of the same tier that have more points. Points
        // of 50, 30, 30 and 10 rank 1, 2, 2 and 4, so equal points share a rank.
        Statement rank(db, "SELECT 1 + COUNT(*) FROM scores s, scores me WHERE me.account = ? AND me.tier = ?"
                           " AND s.tier = me.tier AND s.points > me.points");
        return rank.Bind(1, account).Bind(2, tier).Step() ? rank.Int(0) : 0;
    }

    std::string PlayerScore(const Account& account) {
        Statement rows(db, "SELECT tier, games, points FROM scores WHERE account = ? ORDER BY tier");
        rows.Bind(1, account.id);
        std::string fields;
        while (rows.Step()) {
            // Row 0 is shown as TOTAL and comes first because of the ORDER BY. An account with
            // rows 0 and 2 gets GAMES_TOTAL, POINTS_TOTAL, POSITION_TOTAL, then GAMES_2, POINTS_2
            // and POSITION_2, joined by commas in one block.
            const std::string n = rows.Int(0) == 0 ? "TOTAL" : std::to_string(rows.Int(0));
            fields += (fields.empty() ? "" : ",") + ("GAMES_" + n + "=" + std::to_string(rows.Int(1))) + ",POINTS_" + n +
                      "=" + std::to_string(rows.Int(2)) + ",POSITION_" + n + "=" +
                      std::to_string(Position(account.id, rows.Int(0)));
        }
        return fields.empty() ? "<NO_SCORE_PLAYER>" : "<SCORE_PLAYER>" + fields + "</SCORE_PLAYER>";
    }

    std::string ScoreLeaderboard(const Fields& fields) {
        const std::string type = Field(fields, "Type");
        // TOTAL selects row 0. A missing or non-numeric type also becomes 0 through atoll and
        // gives the all-time board.
        const long long tier = type == "TOTAL" ? 0 : std::atoll(type.c_str());
        Statement rows(db, "SELECT a.id, a.player_name, s.games, s.points FROM scores s JOIN accounts a ON a.id = s.account"
                           " WHERE s.tier = ? ORDER BY s.points DESC, a.id LIMIT 50");
        rows.Bind(1, tier);
        std::string reply = "<LEADERBOARD" + (tier == 0 ? std::string("TOTAL") : std::to_string(tier)) + ">";
        // Positions are the row numbers of the sorted list, so accounts with equal points get
        // different places here, the lower id first, unlike the shared rank from Position. Names
        // go out as Base64 so that a comma or bracket in them cannot split the fields.
        for (int position = 1; rows.Step(); ++position)
            reply += "<SCORE_PLAYER>ACCOUNT_ID=" + std::to_string(rows.Int(0)) + ",NAME=" + Base64(rows.Text(1)) +
                     ",GAMES_CNT=" + std::to_string(rows.Int(2)) + ",POINTS=" + std::to_string(rows.Int(3)) +
                     ",POSITION=" + std::to_string(position) + "</SCORE_PLAYER>";
        return reply + "<PAST_PERIOD_MIN=0><PAST_PERIOD_MAX=0>";
    }

    // A receiver named by e-mail or by account id in decimal.
    std::optional<long long> FindAccount(const std::string& receiver) {
        // The id is compared as text, so only its exact decimal form matches: "12" finds account
        // 12, "012" does not.
        Statement find(db, "SELECT id FROM accounts WHERE mail = ? OR CAST(id AS TEXT) = ?");
        if (!find.Bind(1, receiver).Bind(2, receiver).Step()) return std::nullopt;
        return find.Int(0);
    }

    std::string AddPlayerGift(const Fields& fields, const Account& account) {
        const std::optional<long long> receiver = FindAccount(Field(fields, "ReceiverAccount"));
        if (!receiver) return Error("tCloudErrorPlayerNotFound");
        const std::string item = Field(fields, "Item"), message = Field(fields, "Message");
        // PendingGifts writes item and message unencoded into a comma-separated block, so commas
        // and angle brackets must be refused here, before they are stored. An empty message is
        // allowed, an empty item is not.
        if (item.empty() || !SafeInReply(item) || !SafeInReply(message) || item.find(',') != std::string::npos ||
            message.find(',') != std::string::npos)
            return Error("tCloudErrorInvalidData");
        Statement insert(db, "INSERT INTO gifts(receiver, sender, item, message, done) VALUES(?, ?, ?, ?, 0)");
        return insert.Bind(1, *receiver).Bind(2, account.id).Bind(3, item).Bind(4, message).Run()
                   ? "<OK>"
                   : Error("tCloudErrorStore");
    }

    // Marks the listed gifts of this receiver as taken.
    std::string DonePlayerGift(const Fields& fields, const Account& account) {
        const std::string ids = Field(fields, "GiftId");
        std::size_t start = 0;
        while (start <= ids.size()) {
            // Without a further ';' find returns npos, and min turns that into the end of the
            // text. "4;7" is handled as 4 and then 7.
            const std::size_t end = std::min(ids.find(';', start), ids.size());
            // The receiver condition keeps an account from marking gifts sent to someone else. Ids
            // that match nothing are passed over, and the reply is OK either way.
            Statement done(db, "UPDATE gifts SET done = 1 WHERE id = ? AND receiver = ?");
            done.Bind(1, std::atoll(ids.substr(start, end - start).c_str())).Bind(2, account.id).Run();
            start = end + 1;
        }
        return "<OK>";
    }

    // The receiver's gifts not yet taken, one "<ITEM>" block each.
    std::string ResetDelivered(const Account& account) {
        Statement clear(db, "DELETE FROM delivered WHERE account = ?");
        return clear.Bind(1, account.id).Run() ? "<OK>" : Error("tCloudErrorStore");
    }

    // Lists the gifts waiting for this account, oldest first, with the id the client must send
    // back to DonePlayerGift. Returns an empty string and no empty block when there are none, so
    // Login can append it as it is.
    std::string PendingGifts(long long account) {
        Statement rows(db, "SELECT id, sender, item, message FROM gifts WHERE receiver = ? AND done = 0 ORDER BY id");
        rows.Bind(1, account);
        std::string list;
        while (rows.Step())
            list += "<ITEM>ID=" + std::to_string(rows.Int(0)) + ",GIVER_ID=" + std::to_string(rows.Int(1)) +
                    ",ITEM=" + rows.Text(2) + ",MESSAGE=" + rows.Text(3) + "</ITEM>";
        return list.empty() ? std::string() : "<ADD_PLAYER_GIFTS>" + list + "</ADD_PLAYER_GIFTS>";
    }

    std::string CompletedChallenge(const Fields& fields, const Account& account) {
        // Completing the same challenge again is ignored and still answered with OK, so a repeated
        // report does not raise the count on ChallengeLeaderboard.
        Statement insert(db, "INSERT OR IGNORE INTO challenges_done(account, challenge) VALUES(?, ?)");
        return insert.Bind(1, account.id).Bind(2, std::atoll(Field(fields, "ChallangeId").c_str())).Run()
                   ? "<OK>"
                   : Error("tCloudErrorStore");
    }

    // Accounts by the challenges they completed.
    std::string ChallengeLeaderboard() {
        Statement rows(db, "SELECT a.id, a.player_name, COUNT(*) AS n FROM challenges_done c JOIN accounts a"
                           " ON a.id = c.account GROUP BY a.id ORDER BY n DESC, a.id LIMIT 50");
        std::string reply;
        for (int position = 1; rows.Step(); ++position)
            reply += "<SCORE_PLAYER>ACCOUNT_ID=" + std::to_string(rows.Int(0)) + ",NAME=" + Base64(rows.Text(1)) +
                     ",POINTS=" + std::to_string(rows.Int(2)) + ",POSITION=" + std::to_string(position) +
                     "</SCORE_PLAYER>";
        // With no completed challenge at all the reply is OK, so the client does not receive an
        // empty body.
        return reply.empty() ? "<OK>" : reply;
    }

    // ---- Clans and player messages ----

    static std::string Result(const char* name) { return std::string("<RESULT>") + name + "</RESULT>"; }

    // The account's clan: id and tag; none without one.
    std::optional<std::pair<long long, std::string>> ClanOfAccount(long long account) {
        Statement find(db, "SELECT c.id, c.tag FROM clan_members m JOIN clans c ON c.id = m.clan WHERE m.account = ?");
        if (!find.Bind(1, account).Step()) return std::nullopt;
        return std::make_pair(find.Int(0), find.Text(1));
    }

    // Returns the new message id, or 0 when the insert fails. The message starts as neither
    // received nor answered through the column defaults.
    long long InsertMessage(long long receiver, int type, long long sender, const std::string& senderName,
                            const std::string& params, const std::string& message) {
        Statement add(db, "INSERT INTO messages(receiver, type, sender, sender_name, params, message)"
                          " VALUES(?, ?, ?, ?, ?, ?)");
        if (!add.Bind(1, receiver).Bind(2, type).Bind(3, sender).Bind(4, senderName).Bind(5, params)
                 .Bind(6, message).Run())
            return 0;
        return sqlite3_last_insert_rowid(db);
    }

    // The account's messages not yet marked received, oldest first, at most a page.
    std::string PlayerMessages(const Account& account) {
        // Reading does not mark anything: the same messages come back until SetReceivedMessage is
        // called for them. With more than 50 waiting, the later ones show up only as the earlier
        // ones are marked.
        Statement rows(db, "SELECT id, type, sender, sender_name, params, message FROM messages"
                           " WHERE receiver = ? AND received = 0 ORDER BY id LIMIT 50");
        rows.Bind(1, account.id);
        std::string reply;
        while (rows.Step())
            reply += "<PLAYER_MESSAGE>ID=" + std::to_string(rows.Int(0)) + ",TYPE=" + std::to_string(rows.Int(1)) +
                     ",SENDER_ID=" + std::to_string(rows.Int(2)) + ",SENDER_NAME=" + Base64(rows.Text(3)) +
                     ",PARAMS=" + Base64(rows.Text(4)) + ",MESSAGE=" + Base64(rows.Text(5)) + "</PLAYER_MESSAGE>";
        return reply.empty() ? Result("OK") : reply;
    }

    std::string SetReceivedMessage(const Fields& fields, const Account& account) {
        Statement mark(db, "UPDATE messages SET received = 1 WHERE id = ? AND receiver = ?");
        mark.Bind(1, std::atoll(Field(fields, "MessageId").c_str())).Bind(2, account.id).Run();
        // Zero changed rows means the id is unknown or belongs to another receiver. Marking a
        // message twice still gives OK, since the condition does not look at the received flag.
        return Result(sqlite3_changes(db) > 0 ? "OK" : "Unknown");
    }

    // The answer to an invitation this service delivered to the account: only an
    // unanswered invitation of that clan from that sender counts.
    std::string InviteToClanReply(const Fields& fields, const Account& account) {
        const long long clanId = std::atoll(Field(fields, "ClanId").c_str());
        const long long from = std::atoll(Field(fields, "InviteFromId").c_str());
        const bool accept = Field(fields, "Accept") == "1";
        // Type 2 is an invitation, and its params start with the clan id, alone or followed by ';'
        // and more. For clan 7, "7" and "7;x" match but "71" does not, which is why the LIKE
        // pattern includes the ';'.
        Statement invitation(db, "SELECT id FROM messages WHERE receiver = ? AND type = 2 AND sender = ?"
                                 " AND answered = 0 AND (params = ? OR params LIKE ?) ORDER BY id LIMIT 1");
        const std::string clanText = std::to_string(clanId);
        if (!invitation.Bind(1, account.id).Bind(2, from).Bind(3, clanText).Bind(4, clanText + ";%").Step())
            return Result("Unknown");
        const long long invitationId = invitation.Int(0);
        Statement clan(db, "SELECT tag, name, owner FROM clans WHERE id = ?");
        if (!clan.Bind(1, clanId).Step()) {
            // The clan is gone, so the invitation is closed here; a second reply to it then gets
            // Unknown.
            Statement answered(db, "UPDATE messages SET answered = 1 WHERE id = ?");
            answered.Bind(1, invitationId).Run();
            return Result("InviteToClanReply_ClanNotFound");
        }
        if (const auto current = ClanOfAccount(account.id))
            return Result(current->first == clanId ? "InviteToClanReply_PlayerAlreadyInThisClan"
                                                   : "InviteToClanReply_PlayerAlreadyInOtherClan");
        if (accept) {
            Statement count(db, "SELECT COUNT(*) FROM clan_members WHERE clan = ?");
            // Refuses once the count has reached the bound: with 30, the 30th member still joins
            // and the next is turned away. The return leaves the invitation unanswered, so it can
            // be accepted later when there is room.
            if (count.Bind(1, clanId).Step() && count.Int(0) >= maxClanMembers)
                return Result("InviteToClanReply_ReachedMaximumNumberOfMembers");
            Statement join(db, "INSERT INTO clan_members(account, clan) VALUES(?, ?)");
            if (!join.Bind(1, account.id).Bind(2, clanId).Run()) return Error("tCloudErrorStore");
        }
        // Reached only after a decline or a successful join, so a failed join does not use up the
        // invitation.
        Statement answered(db, "UPDATE messages SET answered = 1 WHERE id = ?");
        answered.Bind(1, invitationId).Run();
        // The inviter hears the answer.
        InsertMessage(from, 3, account.id, account.playerName, clanText + (accept ? ";1" : ";0"), "");
        if (!accept) return Result("OK");
        return Result("OK") + "<CLAN_INFO>CLAN_ID=" + clanText + ",TAG=" + clan.Text(0) + ",NAME=" +
               Base64(clan.Text(1)) + ",OWNER_ID=" + std::to_string(clan.Int(2)) + "</CLAN_INFO>";
    }

    // Runs the checks in a fixed order: first the game's Hash, then the three actions that do
    // their own checking or need none, then the account. A new action placed below Authenticate
    // gets a checked account; one placed above it must check for itself. An unknown action is
    // reported only to callers with a valid login.
    std::string Answer(const Fields& fields) {
        if (Field(fields, "Hash") != options.hashCode) return Error("tCloudErrorUnknownGame");
        const std::string action = Field(fields, "Action");
        if (action == "Register") return Register(fields);
        if (action == "Login") return Login(fields);
        if (action == "SendResetPassword") return "<SEND_RESETPASSWORD_OK>";  // no mail leaves this service
        const std::optional<Account> account = Authenticate(fields);
        if (!account) return Error("tCloudErrorLoginFailed");
        if (action == "StoreGameSave") return StoreGameSave(fields, *account);
        if (action == "LoadGameSave") return LoadGameSave(fields, *account);
        if (action == "ChangePassword") return ChangePassword(fields, *account);
        if (action == "SetNewsletter") return SetNewsletter(fields, *account);
        if (action == "DeleteAccount") return DeleteAccount(*account);
        if (action == "RedeemCode") return RedeemCode(fields, *account);
        if (action == "Multi_StartingGame") return StartingGame(fields);
        if (action == "Multi_AddPlayerScore") return AddPlayerScore(fields, *account);
        if (action == "Multi_GetPlayerScore") return PlayerScore(*account);
        if (action == "Multi_GetScoreLeaderboard") return ScoreLeaderboard(fields);
        if (action == "AddPlayerGift") return AddPlayerGift(fields, *account);
        if (action == "DonePlayerGift") return DonePlayerGift(fields, *account);
        if (action == "ResetAddSkuItems") return ResetDelivered(*account);
        if (action == "CompletedChallangeOfTheDay") return CompletedChallenge(fields, *account);
        if (action == "GetChallangeOfTheDayLeaderboard") return ChallengeLeaderboard();
        if (action == "Multi_GetPlayerMessages") return PlayerMessages(*account);
        if (action == "Multi_SetReceivedPlayerMessage") return SetReceivedMessage(fields, *account);
        if (action == "Multi_InviteToClanReply") return InviteToClanReply(fields, *account);
        return Error("tCloudErrorUnknownAction");
    }

    void Handle(const httplib::Request& request, httplib::Response& response) {
        int delay = 0;
        std::string reply;
        {
            std::lock_guard lock(mutex);
            // Counted and recorded before the mode is looked at, so a test sees requests that were
            // answered with a failure too.
            ++requestCount;
            lastFields = ParseForm(request.body);
            delay = mode == Mode::Slow ? delayMs : 0;
            if (mode == Mode::HttpError) {
                response.status = 500;
                response.set_content("service failure", "text/plain");
                return;
            }
            const std::string action = Field(lastFields, "Action");
            const auto fixed = std::find_if(fixedReplies.begin(), fixedReplies.end(),
                                            [&](const auto& f) { return f.first == action; });
            // ErrorReply comes before a fixed reply, and both leave the database untouched.
            if (mode == Mode::ErrorReply) {
                reply = "<ERROR=tCloudErrorServiceBusy#test>";
            } else if (fixed != fixedReplies.end()) {
                reply = fixed->second;
            } else {
                // Holding the mutex means no second BEGIN can start on this connection. The
                // statements used inside Answer are finalised when it returns, before the COMMIT.
                sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
                reply = Answer(lastFields);
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            }
            // Keeps the first half of any reply built above, fixed ones included: "<OK>" is sent
            // as "<O". The action itself has already been carried out and is committed.
            if (mode == Mode::Malformed) reply = reply.substr(0, reply.size() / 2);
        }
        // The wait comes after the lock is released, so a slow reply does not hold up other
        // requests or the test's own calls. The delay was copied under the lock for that reason.
        if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        response.set_content(reply, "text/plain; charset=utf-8");
    }
};

CloudService::CloudService(Options options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }

// Stop joins the server thread first, so no handler can still be using the database when it is
// closed.
CloudService::~CloudService() {
    Stop();
    if (impl_->db) sqlite3_close(impl_->db);
}

// Returns false with the reason in error when the database, the certificate or the port cannot be
// used. The database is opened only once, so starting again after Stop works on the same data.
bool CloudService::Start() {
    if (!impl_->db && !impl_->OpenStore()) return false;
    impl_->server = std::make_unique<httplib::SSLServer>(impl_->options.certFile.c_str(), impl_->options.keyFile.c_str());
    if (!impl_->server->is_valid()) {
        impl_->error = "cannot use the certificate " + impl_->options.certFile;
        return false;
    }
    // Serves the bodies given to ServeFile for any GET path. Of the modes only Slow applies here,
    // so files are still delivered while the service replies are set to fail.
    impl_->server->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        std::string body;
        bool found = false;
        int delay = 0;
        {
            std::lock_guard lock(impl_->mutex);
            ++impl_->fileCounts[request.path];
            const auto file = impl_->files.find(request.path);
            found = file != impl_->files.end();
            // The body is copied under the lock, so ServeFile can replace it while this response
            // waits or is sent.
            if (found) body = file->second;
            if (impl_->mode == Mode::Slow) delay = impl_->delayMs;
        }
        if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        if (!found) {
            response.status = 404;
            return;
        }
        response.set_content(body, "application/octet-stream");
    });
    impl_->server->Post(servicePath, [this](const httplib::Request& request, httplib::Response& response) {
        impl_->Handle(request, response);
    });
    // A positive port is used exactly or not at all; otherwise the system picks a free one, whose
    // number is returned by the call. Binding here and not on the thread lets Start report a
    // failure and makes the port known before it returns.
    const int port = impl_->options.port > 0
                         ? (impl_->server->bind_to_port("127.0.0.1", impl_->options.port) ? impl_->options.port : -1)
                         : impl_->server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        impl_->error = "cannot bind 127.0.0.1";
        return false;
    }
    impl_->port = port;
    impl_->thread = std::thread([this] { impl_->server->listen_after_bind(); });
    return true;
}

// The order matters: stop makes the listening call on the thread return, join waits for it, and
// only then may the server object go, because the thread uses it. Calling it again, or without a
// Start, does nothing.
void CloudService::Stop() {
    if (impl_->server) impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->server.reset();
}

int CloudService::port() const { return impl_->port; }
const std::string& CloudService::error() const { return impl_->error; }

std::string CloudService::endpoint() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + servicePath;
}

// Takes effect from the next request that takes the lock. The delay is used only in Slow mode.
void CloudService::SetMode(Mode mode, int delayMs) {
    std::lock_guard lock(impl_->mutex);
    impl_->mode = mode;
    impl_->delayMs = delayMs;
}

void CloudService::AddRedeemCode(const std::string& code, const std::string& sku) {
    std::lock_guard lock(impl_->mutex);
    // Opens the database itself, so codes can be added before Start. Adding a known code again
    // replaces its item but does not clear the record of who used it.
    if (!impl_->db && !impl_->OpenStore()) return;
    Statement insert(impl_->db, "INSERT OR REPLACE INTO codes(code, sku) VALUES(?, ?)");
    insert.Bind(1, code).Bind(2, sku).Run();
}

void CloudService::SetChallenges(const std::string& list) {
    std::lock_guard lock(impl_->mutex);
    impl_->challenges = list;
}

// Adds to the account's waiting items at either end, joined by ';': with "a" waiting, "b" gives
// "a;b" for Place::after and "b;a" otherwise. The first delivery is stored as it is. A mail
// without an account selects no row, so nothing is added.
void CloudService::DeliverItems(const std::string& mail, const std::string& items, Place place) {
    std::lock_guard lock(impl_->mutex);
    Statement add(impl_->db, place == Place::after
                                 ? "INSERT INTO delivered(account, items) SELECT id, ? FROM accounts WHERE mail = ?"
                                   " ON CONFLICT(account) DO UPDATE SET items = items || ';' || excluded.items"
                                 : "INSERT INTO delivered(account, items) SELECT id, ? FROM accounts WHERE mail = ?"
                                   " ON CONFLICT(account) DO UPDATE SET items = excluded.items || ';' || items");
    add.Bind(1, items).Bind(2, mail).Run();
}

bool CloudService::SetSave(const std::string& mail, const std::string& data, const std::string& saveName) {
    std::lock_guard lock(impl_->mutex);
    // Stores a save as if the client had sent it, with the same salted digest StoreGameSave
    // demands. The SELECT yields no row for an unknown mail; the insert then succeeds without
    // effect, and the check of changed rows turns that into false.
    Statement store(impl_->db, "INSERT OR REPLACE INTO saves(account, name, data, md5)"
                               " SELECT id, ?, ?, ? FROM accounts WHERE mail = ?");
    return store.Bind(1, saveName).Bind(2, data).Bind(3, Md5(data + impl_->options.salt)).Bind(4, mail).Run() &&
           sqlite3_changes(impl_->db) > 0;
}

void CloudService::ServeFile(const std::string& path, const std::string& body) {
    std::lock_guard lock(impl_->mutex);
    impl_->files[path] = body;
}

// Includes requests for paths that were not registered; a path never asked for gives 0.
int CloudService::FileRequestCount(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    const auto count = impl_->fileCounts.find(path);
    return count == impl_->fileCounts.end() ? 0 : count->second;
}

std::string CloudService::FileUrl(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port()) + path; }

void CloudService::SetActiveTournament(const std::string& block) {
    std::lock_guard lock(impl_->mutex);
    impl_->tournament = block;
}

void CloudService::SetFixedReply(const std::string& action, const std::string& reply) {
    std::lock_guard lock(impl_->mutex);
    // Removing the old entry first keeps one reply per action. An empty reply therefore only
    // removes, and the action is answered from the database again.
    std::erase_if(impl_->fixedReplies, [&](const auto& f) { return f.first == action; });
    if (!reply.empty()) impl_->fixedReplies.emplace_back(action, reply);
}

// Returns a copy made under the lock, since the next request overwrites the record.
CloudService::Fields CloudService::LastFields() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lastFields;
}

int CloudService::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requestCount;
}

// Creates the clan with its owner as first member and returns its id, or 0 when the owner has no
// account or the tag is already taken.
long long CloudService::AddClan(const std::string& tag, const std::string& name, const std::string& ownerMail) {
    std::lock_guard lock(impl_->mutex);
    Statement owner(impl_->db, "SELECT id FROM accounts WHERE mail = ?");
    if (!owner.Bind(1, ownerMail).Step()) return 0;
    const long long ownerId = owner.Int(0);
    Statement add(impl_->db, "INSERT INTO clans(tag, name, owner) VALUES(?, ?, ?)");
    if (!add.Bind(1, tag).Bind(2, name).Bind(3, ownerId).Run()) return 0;
    // Must be read before the member insert below, which would change the last inserted row id.
    const long long clan = sqlite3_last_insert_rowid(impl_->db);
    // An account has one membership row, so this moves an owner who was in another clan into the
    // new one.
    Statement member(impl_->db, "INSERT OR REPLACE INTO clan_members(account, clan) VALUES(?, ?)");
    member.Bind(1, ownerId).Bind(2, clan).Run();
    return clan;
}

// Removes the clan and its memberships but keeps the messages, so a waiting invitation can still
// be answered and gets the ClanNotFound result.
void CloudService::RemoveClan(long long clan) {
    std::lock_guard lock(impl_->mutex);
    Statement drop(impl_->db, "DELETE FROM clans WHERE id = ?");
    drop.Bind(1, clan).Run();
    Statement members(impl_->db, "DELETE FROM clan_members WHERE clan = ?");
    members.Bind(1, clan).Run();
}

// Checked when an invitation is accepted; members already in a clan stay even if the new bound is
// lower.
void CloudService::SetMaxClanMembers(int count) {
    std::lock_guard lock(impl_->mutex);
    impl_->maxClanMembers = count;
}

// Returns the clan id, or 0 when the mail is unknown or its account is in no clan.
long long CloudService::ClanOf(const std::string& mail) {
    std::lock_guard lock(impl_->mutex);
    Statement find(impl_->db, "SELECT m.clan FROM clan_members m JOIN accounts a ON a.id = m.account WHERE a.mail = ?");
    return find.Bind(1, mail).Step() ? find.Int(0) : 0;
}

long long CloudService::AccountId(const std::string& mail) {
    std::lock_guard lock(impl_->mutex);
    Statement find(impl_->db, "SELECT id FROM accounts WHERE mail = ?");
    return find.Bind(1, mail).Step() ? find.Int(0) : 0;
}

// Puts a message in the account's inbox and returns its id, or 0 for an unknown receiver. To be
// answerable through InviteToClanReply it needs type 2, params starting with the clan id, and a
// senderId equal to the InviteFromId the client will send.
long long CloudService::AddPlayerMessage(const std::string& receiverMail, int type, long long senderId,
                                         const std::string& senderName, const std::string& params) {
    std::lock_guard lock(impl_->mutex);
    Statement receiver(impl_->db, "SELECT id FROM accounts WHERE mail = ?");
    if (!receiver.Bind(1, receiverMail).Step()) return 0;
    return impl_->InsertMessage(receiver.Int(0), type, senderId, senderName, params, "");
}

// Gives type and params of the messages not yet marked received, oldest first. Unlike
// PlayerMessages it has no limit of 50, and looking does not mark them.
std::vector<std::pair<int, std::string>> CloudService::PendingMessages(const std::string& mail) {
    std::lock_guard lock(impl_->mutex);
    Statement rows(impl_->db, "SELECT m.type, m.params FROM messages m JOIN accounts a ON a.id = m.receiver"
                              " WHERE a.mail = ? AND m.received = 0 ORDER BY m.id");
    rows.Bind(1, mail);
    std::vector<std::pair<int, std::string>> out;
    while (rows.Step()) out.emplace_back(static_cast<int>(rows.Int(0)), rows.Text(1));
    return out;
}
