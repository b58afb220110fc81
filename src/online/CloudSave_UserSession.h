#pragma once
// The session of the logged-in cloud account: who is logged in and what the last login
// reply delivered, and the 7-letter player code that stands for an account id. Static,
// empty at each program start, game thread only; the controller, the login screen and the
// login request fill it.
#include <cstdint>
#include <string>
#include <string_view>

class CloudSave_UserSession {
public:
    // True when both the e-mail and the password of the session are non-empty.
    static bool IsLoggedIn();
    // True while the service's encryption switch is off (it always is).
    static bool IsEncryptionEstablished();
    // Forgets the account (the save delay, the login flag and the encryption values stay).
    static void clearUser();
    // clearUser and the encryption values.
    static void clearUserAndSession();

    // The check nibble of an account id of at most 28 bits (0, logged, for larger ids).
    static uint32_t GetAccountIDChecksum(uint32_t id);
    // The check nibble in bits 31-28 over the low 28 bits of the id, masked.
    static uint32_t GetUIDFromAccountID(uint32_t id);
    // The player code of an id: the masked UID in base 26 over "A".."Z", 7 letters.
    static std::string GetStringUIDFromAccountID(uint32_t id);
    // Reads a player code (any letter case) back; false and 0 when it is not valid.
    static bool GetAccountIDFromStringUID(std::string_view suid, int32_t& id);

    static void ResetForTests();

    static inline std::string logged_email;
    static inline std::string logged_password;
    static inline int32_t logged_account_id = 0;
    static inline std::string logged_player_name;
    static inline int32_t logged_clan_id = 0;
    static inline std::string logged_clan_tag;
    static inline bool newsletter_agree = false;
    static inline std::string add_sku_items;
    static inline std::string add_player_gifts;
    static inline std::string active_tournament_info;
    static inline std::string active_tournament_info_saved;
    static inline std::string active_challangesOfTheDay_info;
    static inline bool cloudSaveReceived = false;
    static inline std::string cloudSave;
    static inline int32_t minimumDelayBetweenSavesInMinutes = 1;
    static inline bool everyCloudEnterLoginsToServer = false;
    static inline std::string session_id;
    static inline std::string publicModulus;
    static inline std::string publicExponent;
    static inline std::string AES_Key;
    static inline std::string AES_IV;

    static constexpr std::string_view uidAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr int32_t uidLength = 7;
    // The mask of every player code; one value for all clients, since a code shown by one
    // is typed into another.
    static constexpr uint32_t uidMask = 0x5A3C96E1u;
};
