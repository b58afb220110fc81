// The cloud account through the game executable against the local online service (HTTPS on
// 127.0.0.1, its certificate from a throw-away authority passed in GALEBORN_CA_FILE, the
// endpoint and the shared settings in each data folder's dev_mode file): a player registers
// and the account menu uploads the campaign; a second data folder logs in and imports the
// same record; a third campaign conflicts and nothing is replaced, in the account menu and,
// at the next start, in the main menu's box; a cloud copy whose digest does not match keeps
// both saves and says so; the stored login logs in again at a restart and never reaches
// the preferences; a cloud save of a newer version is refused and the local campaign kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CampaignRun.h"
#include "CloudRun.h"
#include "CloudService.h"
#include "platform/text/StringUtil.h"
#include "platform/http/TestCertificates.h"
#include "platform/io/PrefsStore.h"
#include "support/RawSqlite.h"

namespace {

namespace fs = std::filesystem;
using campaign::GameRun;

constexpr const char* hashCode = "RunHashCode0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHI";
constexpr const char* salt = "RunSaltRunSaltRunSaltRunSaltRunS";
constexpr const char* mail = "sam@harbour.org";
constexpr const char* password = "Tide-Harbour-42";

// From the main menu into a new campaign through the intro and back, which saves.
constexpr const char* newCampaign =
    "waitfor Scene loaded: mainmenu 600\n"
    "wait 2\n"
    "click Main/Start\n"
    "waitfor Scene loaded: intro 300\n"
    "wait 1.5s\n"
    "click Skip\n"
    "waitfor Scene loaded: sea 900\n"
    "wait 1s\n"
    "click MUI_Camera/HUD/Exit\n"
    "wait 3s\n";

// The main menu's cloud button, then the login screen's fields.
std::string OpenLogin() {
    // A waitfor matches any line of the run so far, and the start passed the cloud scene.
    return "click Main/Cloud\n"
           "wait 3s\n";
}
// A field takes typed text from the frame after the click that selects it.
std::string TypeInto(const std::string& field, const std::string& text) {
    return "click Login/" + field + "\nwait 2\ntype " + text + "\nwait 2\n";
}
// Field i of a save record: 1 is the play-through's id, 2 the cloud account it is bound to.
std::string Field(const std::string& record, std::size_t i) {
    const std::vector<std::string> fields = StringUtil::Split(record, ';');
    return i < fields.size() ? fields[i] : std::string();
}

std::string TypeLogin(const std::string& address = mail) {
    return TypeInto("Email", address) + TypeInto("Password", password);
}
// From the main menu into the account menu, logging in by hand.
std::string LogInByHand(const std::string& address) {
    return "waitfor Scene loaded: mainmenu 600\nwait 2\n" + OpenLogin() + "click Login/TabLogin\nwait 2\n" +
           TypeLogin(address) +
           "click Login/Login\n"
           "waitfor CloudSave: Login succeeded 1800\n"
           "wait 2\n";
}
// Past the main menu's cloud box (its Later button) into the saved campaign, some seconds
// at sea, and back to the main menu, which saves.
std::string LaterThenPlayOn(int seconds) {
    return "click MUI_Camera/CloudConflictMessage/Later\n"
           "wait 2\n"
           "click Main/Start\n"
           "waitfor Scene loaded: sea 900\n"
           "wait " + std::to_string(seconds) + "s\n"
           "click MUI_Camera/HUD/Exit\n"
           "wait 5s\n";
}
// Registers the address from the login screen; the account menu, finding no cloud save,
// uploads the campaign by itself.
std::string Register(const std::string& address) {
    return OpenLogin() + TypeLogin(address) + TypeInto("Repeat", password) +
           "click Login/Login\n"
           "wait 2\n"
           "click TermsOfUse/Yes\n"
           "waitfor CloudSave: Login succeeded 1800\n"
           "waitfor CloudSave: StoreGameSave succeeded 1800\n"
           "wait 2\n"
           "click Menu/Back\n"
           "wait 3s\n";
}

class CloudSaveRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        certificates_ = new TestCertificates();
        folder_ = new campaign::TempFolder("galeborn-cloud-run");
    }
    static void TearDownTestSuite() {
        delete folder_;
        delete certificates_;
    }
    void SetUp() override {
        ASSERT_TRUE(certificates_->ok());
        service = std::make_unique<CloudService>(CloudService::Options{
            (folder_->path() / "service.sqlite").string(), certificates_->server().cert, certificates_->server().key,
            hashCode, salt, 0});
        ASSERT_TRUE(service->Start()) << service->error();
    }

    fs::path Data(const std::string& name) { return cloudrun::Data(folder_->path() / name, *service, hashCode, salt); }
    GameRun Play(const fs::path& data, const std::string& script, int seed) {
        return cloudrun::Play(data, script, seed, certificates_->caFile());
    }
    // The account's save as the service keeps it.
    std::string CloudRecord(const std::string& address = mail) {
        RawSqlite db(folder_->path() / "service.sqlite");
        return db.Text("SELECT data FROM saves JOIN accounts ON saves.account = accounts.id WHERE mail = '" +
                       address + "'");
    }
    static bool Has(const GameRun& run, const std::string& text) { return run.out.find(text) != std::string::npos; }

    std::unique_ptr<CloudService> service;
    static inline TestCertificates* certificates_ = nullptr;
    static inline campaign::TempFolder* folder_ = nullptr;
};

// One story, in order: each step stands on the account and saves the one before left.
TEST_F(CloudSaveRun, RegisterUploadImportConflictDamagedCopyAndRestart) {
    // A registers; the account menu, finding no cloud save, uploads the campaign by itself.
    const fs::path a = Data("a");
    GameRun run = Play(a, std::string(newCampaign) + Register(mail), 3);
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string recordA = campaign::StoredText(a);
    ASSERT_FALSE(recordA.empty());
    EXPECT_EQ(CloudRecord(), recordA) << "the campaign is in the cloud";
    // Bound to the account just registered (the terms-of-use step kept its id).
    EXPECT_EQ(Field(recordA, 2), "5@J8#S$3-1");

    // The stored login is not in the preferences (not as a key, not in the file's bytes),
    // but in a file of the data folder that only the user can read.
    {
        PrefsStore prefs(a / "prefs.sqlite");
        ASSERT_TRUE(prefs.Open());
        EXPECT_FALSE(prefs.HasKey("CloudSave_password"));
        EXPECT_EQ(prefs.GetString("CloudSave_email"), mail);
    }
    std::ifstream bytes(a / "prefs.sqlite", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bytes), {}).find(password), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat((a / "credentials" / "CloudSave_password").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A second data folder logs in to the account and imports its save: the same record.
    // (Its own new game is bound to no account, the cloud's to this one: the account menu
    // offers both ways, and the player takes the cloud's.)
    const fs::path b = Data("b");
    run = Play(b,
               LogInByHand(mail) +
                   "click Menu/Import\n"
                   "waitfor CloudSave: the cloud save was imported 60\n"
                   "click Menu/Back\n"
                   "wait 3s\n",
               5);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(campaign::StoredText(b), recordA);

    // The stored login survives a restart: A logs in again in the background at start.
    run = Play(a, "waitfor CloudSave: Login succeeded 1800\nwaitfor CloudSave status: Logged in as 60\nwait 2\n", 3);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(Has(run, std::string("CloudSave status: Logged in as ") + mail)) << run.out;

    // A third folder plays another campaign and logs in: the account menu says the two
    // conflict and offers both ways; nothing is replaced.
    const fs::path c = Data("c");
    run = Play(c, newCampaign, 11);
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string recordC = campaign::StoredText(c);
    ASSERT_NE(Field(recordC, 1), Field(recordA, 1)) << "another play-through";
    run = Play(c,
               LogInByHand(mail) +
                   "expecttext Menu/Info/Text The two saves are different games: choose which one to keep.\n"
                   "click Menu/Back\n"
                   "wait 3s\n",
               11);
    ASSERT_EQ(run.code, 0) << run.out;
    // The campaign stays this folder's own (saved while logged in, it is now bound to the
    // account too), and the cloud keeps A's.
    EXPECT_EQ(Field(campaign::StoredText(c), 1), Field(recordC, 1));
    EXPECT_EQ(CloudRecord(), recordA);
    // At the next start the background login finds the conflict, and the main menu's box
    // asks (its Later button is there to click); still nothing is replaced.
    run = Play(c,
               "waitfor CloudSave: Login succeeded 1800\n"
               "wait 10\n"
               "click MUI_Camera/CloudConflictMessage/Later\n"
               "wait 2\n"
               "click Main/Cloud\n"
               "wait 3s\n",
               11);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(Has(run, "CloudSave: the cloud save and the local save conflict; the player is asked")) << run.out;
    EXPECT_EQ(Field(campaign::StoredText(c), 1), Field(recordC, 1));
    EXPECT_EQ(CloudRecord(), recordA);

    // A cloud copy whose digest does not match: A plays on (its save is now the better
    // one) and neither save replaces the other; the status line says why.
    service->SetMode(CloudService::Mode::CorruptSave);
    run = Play(a, "waitfor CloudSave: Login succeeded 1800\nwait 10\n" + LaterThenPlayOn(40), 3);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(Has(run, "CloudSave status: Cloud: Error: the cloud save is damaged.")) << run.out;
    EXPECT_FALSE(Has(run, "StoreGameSave succeeded")) << run.out;
    EXPECT_EQ(CloudRecord(), recordA);
    const std::string playedOn = campaign::StoredText(a);
    EXPECT_NE(playedOn, recordA) << "the local save went on";

    // With a sound copy again, the same start uploads the better local save at once.
    service->SetMode(CloudService::Mode::Normal);
    run = Play(a, "waitfor CloudSave: StoreGameSave succeeded 1800\nwait 2\n", 3);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(CloudRecord(), playedOn);
}

// A cloud save of a newer format version (the higher version wins the comparison) that this
// version cannot read: the background login does not import it, the main menu's box says
// so, the local campaign is kept and plays on, and nothing is uploaded over the cloud copy;
// a second device that logs in and asks for it in the account menu is told the same.
TEST_F(CloudSaveRun, ANewerCloudSaveIsRefusedAndTheLocalCampaignKept) {
    const std::string address = "ivy@harbour.org";
    const fs::path n = Data("newer");
    GameRun run = Play(n, std::string(newCampaign) + Register(address), 13);
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string local = campaign::StoredText(n);
    ASSERT_EQ(CloudRecord(address), local);
    std::vector<std::string> fields = StringUtil::Split(local, ';');
    fields[0] = std::to_string(std::stoi(fields[0]) + 1);
    const std::string newer = StringUtil::Join(fields, ";");
    ASSERT_TRUE(service->SetSave(address, newer)) << "as a device with a newer version of the game uploads it";

    run = Play(n,
               "waitfor CloudSave: Login succeeded 1800\n"
               "wait 10\n"
               "expecttext MUI_Camera/CloudConflictMessage/Text The cloud save was made by a newer version of the game "
               "or is damaged, so it cannot be loaded. The save on this device was kept, and the cloud save was not "
               "replaced.\n" +
                   LaterThenPlayOn(20) + "reject StoreGameSave succeeded\n",
               13);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(Has(run, "the cloud save cannot be read whole by this version")) << run.out;
    const std::string kept = campaign::StoredText(n);
    EXPECT_EQ(Field(kept, 0), Field(local, 0)) << "the local campaign, not the cloud's";
    EXPECT_EQ(Field(kept, 1), Field(local, 1));
    EXPECT_NE(kept, local) << "and it played on";
    EXPECT_EQ(CloudRecord(address), newer) << "the cloud copy is not replaced";

    // Another data folder logs in by hand: the login does not import the cloud save either,
    // and the account menu says why (Import does nothing; only replacing it is offered).
    const fs::path m = Data("newer-second");
    run = Play(m,
               LogInByHand(address) +
                   "click Menu/Import\n"
                   "wait 2\n"
                   "expecttext Menu/Info/Text Error: this version of the game cannot read the cloud save (it is newer "
                   "or damaged). It was not loaded; the save on this device was kept.\n"
                   "click Menu/Back\n"
                   "wait 3s\n"
                   "reject the cloud save was imported\n",
               17);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(campaign::StoredText(m), newer);
    EXPECT_EQ(CloudRecord(address), newer);
}

}  // namespace
