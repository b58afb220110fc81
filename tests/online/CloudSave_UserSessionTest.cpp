// The account session and the 7-letter player code with its check nibble.
#include <gtest/gtest.h>

#include <string>

#include "online/CloudSave_UserSession.h"
#include "platform/core/TestResets.h"
#include "support/LogCapture.h"

namespace {

using Session = CloudSave_UserSession;

// The expected nibbles are fixed values, so the test pins the checksum itself and not just that
// writer and reader agree. 268435455 is 0x0FFFFFFF, the largest id that fits in 28 bits; the next
// id, 268435456, already gives 0, as does the 32-bit maximum.
TEST(CloudSave_UserSessionTest, CheckNibble) {
    struct Case { uint32_t id; uint32_t nibble; } cases[] = {
        {0, 8}, {1, 9}, {16, 15}, {99, 11}, {123456, 14}, {268435455, 4}, {268435456, 0}, {0xFFFFFFFFu, 0},
    };
    LogCapture log;  // the ids above 28 bits log
    for (const Case& c : cases) EXPECT_EQ(Session::GetAccountIDChecksum(c.id), c.nibble) << c.id;
}

// An id beyond 28 bits would run into the bits that hold the nibble, so it yields 0 and exactly
// one error is logged per call.
TEST(CloudSave_UserSessionTest, TooBigAnIdIsLogged) {
    LogCapture log;
    EXPECT_EQ(Session::GetAccountIDChecksum(268435456), 0u);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Account ID too big");
}

TEST(CloudSave_UserSessionTest, PlayerCodes) {
    // Worked out apart from the code: (nibble << 28 | id) ^ mask in base 26 over A..Z.
    struct Case { uint32_t id; const char* code; } cases[] = {
        {0, "LWEGJXX"},      {1, "KZOVOBG"},      {16, "JGJZWIR"},
        {99, "MSTRFQW"},     {123456, "KCZNYEB"}, {268435455, "BETAGDI"},
    };
    // Each pair is checked in both directions. Id 1 has nibble 9, so the value packed before the
    // mask is 0x90000001. Seven letters are needed because 26^6 is 308915776, less than the 32-bit
    // range.
    for (const Case& c : cases) {
        EXPECT_EQ(Session::GetStringUIDFromAccountID(c.id), c.code) << c.id;
        // Preset to a value that no case expects, so a reader that returns true without writing
        // the id is noticed.
        int32_t id = -1;
        EXPECT_TRUE(Session::GetAccountIDFromStringUID(c.code, id)) << c.code;
        EXPECT_EQ(id, static_cast<int32_t>(c.id));
        std::string lower = c.code;
        // Works because the codes hold nothing but A to Z; the reader must take lower case as the
        // same code.
        for (char& ch : lower) ch = static_cast<char>(ch - 'A' + 'a');
        EXPECT_TRUE(Session::GetAccountIDFromStringUID(lower, id)) << lower;
        EXPECT_EQ(id, static_cast<int32_t>(c.id));
    }
}

TEST(CloudSave_UserSessionTest, EveryIdReadsBack) {
    // A stride prime to every power of two and ten walks the whole 28-bit range.
    for (uint64_t n = 0; n <= 0x0FFFFFFFu; n += 7919) {
        const uint32_t id = static_cast<uint32_t>(n);
        const std::string code = Session::GetStringUIDFromAccountID(id);
        // The length is fixed: a packed value below 26^6 has a zero leading digit, which still
        // needs its letter, since the reader refuses six-letter codes.
        ASSERT_EQ(code.size(), 7u) << id;
        int32_t back = -1;
        ASSERT_TRUE(Session::GetAccountIDFromStringUID(code, back)) << id;
        ASSERT_EQ(back, static_cast<int32_t>(id));
    }
}

TEST(CloudSave_UserSessionTest, InvalidCodes) {
    // Wrong lengths come first (none, six, eight), then seven-byte codes with a digit, a hyphen
    // and a non-ASCII byte. A refusal must also overwrite the caller's id with 0.
    for (const char* code : {"", "KZOVOB", "KZOVOBGA", "KZOV0BG", "KZOV-BG", "KZOVOB\xc5"}) {
        int32_t id = 5;
        EXPECT_FALSE(Session::GetAccountIDFromStringUID(code, id)) << code;
        EXPECT_EQ(id, 0);
    }
    // One changed letter is caught by the check nibble in most cases.
    int changed = 0, refused = 0;
    for (const uint32_t account : {1u, 99u, 123456u, 268435455u}) {
        const std::string code = Session::GetStringUIDFromAccountID(account);
        for (std::size_t i = 0; i < code.size(); ++i) {
            for (char letter = 'A'; letter <= 'Z'; ++letter) {
                if (letter == code[i]) continue;
                std::string typo = code;
                typo[i] = letter;
                int32_t id = 0;
                ++changed;
                // A typo that slips through must at least name another account, never the one the
                // code was made for.
                if (!Session::GetAccountIDFromStringUID(typo, id)) ++refused;
                else EXPECT_NE(id, static_cast<int32_t>(account)) << typo;
            }
        }
    }
    // Four accounts, seven positions and 25 other letters make 700 typos, so more than 560 must be
    // refused. Four check bits cannot catch every one.
    EXPECT_GT(refused * 10, changed * 8) << refused << " of " << changed;
}

TEST(CloudSave_UserSessionTest, LoginAndClearing) {
    TestResets::RunAll();
    EXPECT_TRUE(Session::IsEncryptionEstablished());
    Session::logged_email = "sam@harbour.org";
    EXPECT_FALSE(Session::IsLoggedIn());
    Session::logged_password = "pass";
    EXPECT_TRUE(Session::IsLoggedIn());
    Session::logged_email.clear();
    EXPECT_FALSE(Session::IsLoggedIn());

    // The password is still set from above, so this makes the session logged in again before it is
    // cleared.
    Session::logged_email = "sam@harbour.org";
    Session::logged_account_id = 7;
    Session::logged_clan_id = 3;
    Session::cloudSaveReceived = true;
    Session::cloudSave = "1;x;";
    Session::minimumDelayBetweenSavesInMinutes = 9;
    Session::everyCloudEnterLoginsToServer = true;
    Session::session_id = "sid";
    Session::clearUser();
    EXPECT_FALSE(Session::IsLoggedIn());
    EXPECT_EQ(Session::logged_account_id, 0);
    EXPECT_EQ(Session::logged_clan_id, 0);
    EXPECT_FALSE(Session::cloudSaveReceived);
    EXPECT_EQ(Session::cloudSave, "");
    // The save delay, the login flag and the session id outlive clearUser; clearUserAndSession is
    // what also empties the session id.
    EXPECT_EQ(Session::minimumDelayBetweenSavesInMinutes, 9);
    EXPECT_TRUE(Session::everyCloudEnterLoginsToServer);
    EXPECT_EQ(Session::session_id, "sid");
    Session::clearUserAndSession();
    EXPECT_EQ(Session::session_id, "");
    TestResets::RunAll();
}

}  // namespace
