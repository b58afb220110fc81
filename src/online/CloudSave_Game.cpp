/*
 * Connects the cloud save toolkit to the game by passing its requests on to the player's save, the
 * texts, the scenes and the main menu's objects. A save travels as one string of fields separated
 * by semicolons, and both the comparison and the preview pick fields by position. The import tests
 * a record before it replaces the local save, while the comparison only ranks two records. The
 * functions keep no state of their own between calls, and those that need a scene object report
 * its absence with null or false.
 */
#include "online/CloudSave_Game.h"

#include <vector>

#include "frame/LoadingLevel.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "online/CloudSave_Translate.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "state/Player.h"
#include "ui/MUI_Sound.h"
#include "ui/MUI_setup_ShowHide.h"

REGISTER_COMPONENT(CloudSave_Game, CloudSave_GameInterface)

namespace {

// Fields of the save record that the comparison reads.
constexpr std::size_t versionField = 0;
constexpr std::size_t playThroughField = 1;
constexpr std::size_t ownerField = 2;
constexpr std::size_t dayField = 6;
constexpr std::size_t hourField = 7;
constexpr std::size_t minuteField = 8;
// One more than the highest index compared (minuteField, 8), so it must grow when a later field
// joins the comparison.
constexpr std::size_t comparedFields = 9;
// 64 bits wide, so that the product of a large day number and the hours is not cut to 32 bits.
constexpr int64_t hoursPerDay = 24;
// Fields of the preview, and the least a previewed record has.
constexpr std::size_t goldField = 4;
constexpr std::size_t captainsField = 12;
constexpr std::size_t previewFields = 13;
constexpr std::size_t previewMinLength = 10;
// Where the main menu keeps the status line and the conflict box.
constexpr const char* uiRootName = "MUI_Camera";
constexpr const char* statusLinePath = "MainScreen/Anchor Center/Cloud_Status_Text";
constexpr const char* conflictBoxName = "CloudConflictMessage";
constexpr const char* conflictBoxTextName = "Text";
constexpr int clickSound = 0;

using Result = CloudSave_GameInterface::CompareSaveResult;

// Day and hour are merged into one count of hours; the minute stays apart and decides only between
// equal hours.
struct Compared {
    int32_t version = 0;
    int64_t hours = 0;
    int32_t minute = 0;
};

// The numbers the comparison needs, or false when the record does not carry them.
bool ReadCompared(const std::vector<std::string>& fields, Compared& out) {
    if (fields.size() < comparedFields) return false;
    int32_t day = 0, hour = 0;
    // The parses write straight into the result, so after false it may be half filled and must not
    // be used.
    if (!Invariant::TryParseInt(fields[versionField], out.version) || !Invariant::TryParseInt(fields[dayField], day) ||
        !Invariant::TryParseInt(fields[hourField], hour) || !Invariant::TryParseInt(fields[minuteField], out.minute))
        return false;
    // Day 3, hour 5 gives 3 * 24 + 5 = 77, which ranks below day 4, hour 1 with 97.
    out.hours = day * hoursPerDay + hour;
    return true;
}

// Callers rule out equality first, because two equal values would come out as Worse.
template <class T>
Result Higher(T a, T b) {
    return a > b ? Result::Better : Result::Worse;
}

bool HasId(const std::string& id) { return !id.empty() && id != "0"; }

}  // namespace

bool CloudSave_Game::IsCloudEnabled() { return !Platform::testVersionWithoutSaves; }

std::string CloudSave_Game::GetTextsLanguageID() { return Trl::GetLanguage(); }

std::string CloudSave_Game::TranslateText(const std::string& text) {
    // The first letter alone decides: a text that begins with a small "t" is looked up as a key,
    // any other comes back unchanged.
    return !text.empty() && text[0] == 't' ? Trl::Get(text) : text;
}

void CloudSave_Game::BackToMainMenuScene() { SceneManager::LoadScene(LoadingLevel::levelMainMenu); }

uint32_t CloudSave_Game::GetSaveCloudUserId() { return Player::GetSaveCloudUserId(); }

std::string CloudSave_Game::ExportGameSave() { return Player::ExportCloudSave(); }

bool CloudSave_Game::ImportGameSave(const std::string& save) {
    // Tested before anything is stored, so a refused record leaves the local save as it was.
    if (!Player::IsReadableRecord(save)) {
        Log::Error("CloudSave: the cloud save cannot be read whole by this version (a newer format, or a damaged "
                   "or cut record); it was not imported and the local save is kept");
        return false;
    }
    Player::StoreGameSave(save);
    Player::OnImportedCloudSave();
    Log::Info("CloudSave: the cloud save was imported");
    return true;
}

// The result is told from the side of save1: Better means that save1 is ahead. Identity is settled
// before progress, then the first difference in version, hours, minute or change counter decides.
CloudSave_Game::CompareSaveResult CloudSave_Game::CompareSave(const std::string& save1, const std::string& save2) {
    const std::string first = StringUtil::Trim(save1);
    const std::string second = StringUtil::Trim(save2);
    if (first == second) return Result::Equal;
    // Two empty saves have already left as Equal, so here an empty one loses to one with content.
    if (first.empty()) return Result::Worse;
    if (second.empty()) return Result::Better;
    const std::vector<std::string> a = StringUtil::Split(first, ';');
    const std::vector<std::string> b = StringUtil::Split(second, ';');
    Compared ca, cb;
    if (!ReadCompared(a, ca) || !ReadCompared(b, cb)) {
        Log::Error("CloudSave: a save record that cannot be compared; the player is asked");
        return Result::Conflict;
    }
    // Different owners conflict however far either save has come; otherwise a longer game of
    // another owner could win. Owners "5" and "9" conflict, while "0" and "9" go on to the next
    // test.
    if (a[ownerField] != "0" && b[ownerField] != "0" && a[ownerField] != b[ownerField]) return Result::Conflict;
    // An empty or "0" play-through id on either side counts as unknown and raises no conflict.
    if (HasId(a[playThroughField]) && HasId(b[playThroughField]) && a[playThroughField] != b[playThroughField])
        return Result::Conflict;
    // The version outweighs play time: version 12 at 10 hours beats version 11 at 500.
    if (ca.version != cb.version) return Higher(ca.version, cb.version);
    if (ca.hours != cb.hours) return Higher(ca.hours, cb.hours);
    if (ca.minute != cb.minute) return Higher(ca.minute, cb.minute);
    const uint32_t counterA = Player::GetSaveChangesCounter(first);
    const uint32_t counterB = Player::GetSaveChangesCounter(second);
    // Records that differ in other fields still count as Equal when version, time and counter
    // agree.
    if (counterA == counterB) return Result::Equal;
    return Higher(counterA, counterB);
}

bool CloudSave_Game::CanSendChangedLocalSaveInCurrentLevel() {
    return !StringUtil::EqualsIgnoreCase(SceneManager::GetActiveScene().name(), "loading");
}

void CloudSave_Game::DeleteLocalSaveOnRegister() { Player::DeleteSaveOnRegisterNewCloudAccount(); }

std::string CloudSave_Game::GetSavePreviewLabels() {
    return Trl::Get("tDay") + "\n" + Trl::Get("tHourBig") + "\n" + Trl::Get("tCaptainsLabel") + "\n" + Trl::Get("tGold");
}

std::string CloudSave_Game::GetSavePreview(const std::string& save) {
    if (save.size() <= previewMinLength) return {};
    const std::vector<std::string> f = StringUtil::Split(save, ';');
    if (f.size() < previewFields) return {};
    std::string lines;
    // The order must match the lines of GetSavePreviewLabels: day, hour, captains, gold.
    for (const std::size_t field : {dayField, hourField, captainsField, goldField}) {
        int32_t value = 0;
        // The result is ignored, so a field that is not a number still fills its line and the rows
        // below stay level with their labels.
        Invariant::TryParseInt(f[field], value);
        if (!lines.empty()) lines += "\n";
        lines += std::to_string(value);
    }
    return lines;
}

GameObject* CloudSave_Game::GetCloudStatusLineObject() {
    GameObject* root = GameObject::Find(uiRootName);
    if (!root) return nullptr;
    Transform* line = root->transform()->Find(statusLinePath);
    return line ? line->gameObject() : nullptr;
}

// Returns true only once the box has been switched on; another scene or a missing box gives false,
// and nothing is changed.
bool CloudSave_Game::ShowCloudSavesConflictMessageBox(const std::string& textKey) {
    if (!StringUtil::EqualsIgnoreCase(SceneManager::GetActiveScene().name(), LoadingLevel::levelMainMenu)) return false;
    GameObject* root = GameObject::Find(uiRootName);
    Transform* box = root ? root->transform()->Find(conflictBoxName) : nullptr;
    if (!box) return false;
    // Hiding comes before the box is switched on, so that it cannot undo the showing.
    if (root->GetComponent<MUI_setup_ShowHide>()) root->SendMessage("MUISetupHideAll", true, SendMessageOptions::DontRequireReceiver);
    Transform* text = box->Find(conflictBoxTextName);
    if (TextMesh* mesh = text ? text->gameObject()->GetComponent<TextMesh>() : nullptr) {
        // The key becomes the text; the box's own translator, when it has one, takes it as
        // its new text.
        mesh->SetText(textKey);
        if (auto* translate = text->gameObject()->GetComponent<CloudSave_Translate>()) translate->TranslateFromStart();
        else mesh->SetText(TranslateText(textKey));
    }
    box->gameObject()->SetActive(true);
    return true;
}

void CloudSave_Game::PlaySound(SoundType type) {
    if (type == SoundType::ClickButton) MUI_Sound::Play(clickSound);
}

bool CloudSave_Game::HaveSaveForPromoCode() { return Player::HaveGameSave(); }

// The sku becomes part of the text key: "abc" looks up "tName_abc".
std::string CloudSave_Game::GetPromoCodeSkuName(const std::string& sku) { return Trl::Get("tName_" + sku); }

void CloudSave_Game::OnUsePromoCode(const std::string& sku) { Player::AddPromoSku(sku); }
