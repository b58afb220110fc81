#pragma once
// The session of the logged-in cloud account: who is logged in. Static, lives for the
// process; the cloud controller and the login screens set it after a successful login.
#include <cstdint>
#include <string>

class CloudSave_UserSession {
public:
    // True when both the e-mail and the password of the session are non-empty.
    static bool IsLoggedIn();
    // Back to the state at program start (nobody logged in); for tests.
    static void ResetForTests();

    static inline std::string logged_email;
    static inline std::string logged_password;
    // The id of the logged-in account; 0 while nobody is logged in.
    static inline int32_t logged_account_id = 0;
};
