/*
 * Builds the login or registration form, then spreads a successful reply over the request's own
 * results and the static session. AddOwnFields keeps the digest it posts in sentDataMD5; OnSuccess
 * uses it to decide whether a save is due, and ReadSave to check a reply that brings only a
 * digest. ResetResults empties it, so it must run before the form is built, not after. The e-mail
 * and password that IsLoggedIn tests are not written here.
 */
#include "online/CloudSave_ServerCoroutine_Login.h"

#include "frame/Platform.h"
#include "online/CloudSave_Reply.h"
#include "online/CloudSave_ServerCoroutine_LoadGameSave.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/DeviceIdentity.h"
#include "platform/log/Log.h"

REGISTER_COMPONENT(CloudSave_ServerCoroutine_Login, CloudSave_ServerCoroutine)
REGISTER_TEST_RESET(CloudSave_ServerCoroutine_Login)

using Session = CloudSave_UserSession;

std::string CloudSave_ServerCoroutine_Login::Action() { return registerAccount ? "Register" : "Login"; }
std::string CloudSave_ServerCoroutine_Login::Marker() { return "<LOGIN_OK>"; }
bool CloudSave_ServerCoroutine_Login::Condition() { return !email.empty() && !password.empty(); }

void CloudSave_ServerCoroutine_Login::ResetResults() {
    loginResult = false;
    loadSaveResult = false;
    loadedSave.clear();
    loadedSaveDigestMismatch = false;
    sentDataMD5.clear();
}

std::string CloudSave_ServerCoroutine_Login::PasswordDigest() { return CloudSave_Utils::AES_encrypt(password, true); }

void CloudSave_ServerCoroutine_Login::AddOwnFields(Http::Pairs& form) {
    if (registerAccount) form.emplace_back("Newsletter", newsletter ? "1" : "0");
    if (!Platform::iOS) form.emplace_back("DeviceId", DeviceIdentity::UniqueIdentifier());
    // The flag is static and drops as soon as the field is added, so a request that fails
    // afterwards has still used it up.
    if (firstLogin) {
        form.emplace_back("FirstLogin", "1");
        firstLogin = false;
    }
    // A registration sends no digest even when a local save was given, so no save is read from its
    // reply.
    if (!registerAccount && !localSaveToCompare.empty()) {
        sentDataMD5 = CloudSave_Utils::MD5_encryptWithSalt(localSaveToCompare);
        form.emplace_back("SaveName", GetSaveName());
        form.emplace_back("DataMD5", sentDataMD5);
    }
}

const std::string& CloudSave_ServerCoroutine_Login::GetLoadedSave() const {
    if (!loadSaveResult) Log::Error("CloudSave Login: result is false");
    return loadedSave;
}

void CloudSave_ServerCoroutine_Login::OnSuccess(const CloudSave_Reply& reply, const std::string&) {
    // Set before the save is read: a missing or rejected save leaves the login itself successful.
    loginResult = true;
    if (!sentDataMD5.empty()) ReadSave(reply);
    ReadSession(reply);
}

void CloudSave_ServerCoroutine_Login::ReadSave(const CloudSave_Reply& reply) {
    if (reply.HasMarker("<SAVE_DATA>")) {
        loadSaveResult =
            CloudSave_ServerCoroutine_LoadGameSave::ParseSaveFromServer(reply, loadedSave, loadedSaveDigestMismatch);
        return;
    }
    if (!reply.HasMarker("<DATA_MD5>")) {
        Log::Error("server should reply with save / saveMD5");
        return;
    }
    std::string md5;
    // Equal digests mean that the cloud holds the same save, so the local copy takes the place of
    // a download. Otherwise loadSaveResult stays false.
    if (CloudSave_ServerCoroutine_LoadGameSave::ParseSaveMD5FromServer(reply, md5) && md5 == sentDataMD5) {
        loadSaveResult = true;
        loadedSave = localSaveToCompare;
    } else {
        Log::Error("server replied only md5 -should be the same as local");
    }
}

void CloudSave_ServerCoroutine_Login::ReadSession(const CloudSave_Reply& reply) {
    // A tag absent from the reply leaves the session's value as it was.
    int value = 0;
    if (reply.GetIntValueOfTag("<MIN_SAVE_DELAY=", value)) Session::minimumDelayBetweenSavesInMinutes = value;
    if (reply.GetIntValueOfTag("<EVERY_ENTER_LOGINS=", value)) Session::everyCloudEnterLoginsToServer = value > 0;
    if (reply.GetIntValueOfTag("<ACCOUNT_ID=", value)) Session::logged_account_id = value;
    if (reply.GetIntValueOfTag("<NEWSLETTER=", value)) Session::newsletter_agree = value != 0;
    std::string text;
    if (reply.GetValueOfTag("<PLAYER_NAME=", text)) {
        std::string name;
        if (CloudSave_Utils::DecodeBase64(text, name)) Session::logged_player_name = name;
        else Log::Error("CloudSave Login: the player name is not Base64; kept as it was");
    }
    if (reply.GetIntValueOfTag("<CLAN_ID=", value)) Session::logged_clan_id = value;
    if (reply.GetValueOfTag("<CLAN_TAG=", text)) Session::logged_clan_tag = text;
    if (reply.GetValueInsideTag("ADD_SKU_ITEMS", text)) Session::add_sku_items = text;
    if (reply.GetValueInsideTag("ADD_PLAYER_GIFTS", text)) Session::add_player_gifts = text;
    // GetValueInsideTag yields the inner text, so the enclosing tags are put back here, unlike for
    // the other blocks, which are stored bare.
    if (reply.GetValueInsideTag("TOURNAMENT", text)) {
        Session::active_tournament_info = "<TOURNAMENT>" + text + "</TOURNAMENT>";
        Session::active_tournament_info_saved = Session::active_tournament_info;
    }
    if (reply.GetValueInsideTag("CHALLANGE", text)) Session::active_challangesOfTheDay_info = text;
}
