#include "online/CloudSave_UserSession.h"
#include "platform/core/TestResets.h"

bool CloudSave_UserSession::IsLoggedIn() {
    return !logged_email.empty() && !logged_password.empty();
}

void CloudSave_UserSession::ResetForTests() {
    logged_email.clear();
    logged_password.clear();
    logged_account_id = 0;
}

REGISTER_TEST_RESET(CloudSave_UserSession)
