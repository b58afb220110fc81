/*
 * Runs the dice game from the first throw to the claim. Each throw is a coroutine that starts the
 * dice, waits until they all show a face and then brings up the next button. Between the throws
 * HoldDice fills result, where 0 marks a die to be thrown and a positive number the face held.
 * roll turns away a second throw while one is running, and stage ends the holding once the second
 * throw begins. Claim adds the faces and hands the reward to DailyReward, which saves it.
 */
#include "shop/DiceGame.h"

#include <algorithm>

#include "frame/DevConsole.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/text/StringUtil.h"
#include "shop/DailyReward.h"
#include "shop/Dice.h"
#include "ui/MUI_Scroll.h"

namespace {
constexpr float firstCheckSeconds = 1;
constexpr float checkSeconds = 0.5f;
constexpr int failedChecksBeforeShake = 4;

// The hold buttons' look: the face atlas has one cell per face, 1/8 of its width apart.
constexpr float faceAtlasStep = 0.125f;
constexpr float faceAtlasRow = 0.5f;
const Color heldColor{0.5f, 1, 0.5f, 1};
const Color freeColor{1, 1, 1, 1};
}  // namespace

void DiceGame::Describe(TypeBuilder<DiceGame>& type) {
    type.Field("dice", &DiceGame::dice)
        .Field("button", &DiceGame::button)
        .Field("text", &DiceGame::text)
        .Field("rewardList", &DiceGame::rewardList)
        .Field("buttonThrow", &DiceGame::buttonThrow)
        .Field("buttonThrow2", &DiceGame::buttonThrow2)
        .Field("buttonClaim", &DiceGame::buttonClaim)
        .Field("buttonClose", &DiceGame::buttonClose)
        .Field("rewardInfoScroll", &DiceGame::rewardInfoScroll)
        .Message("Throw", &DiceGame::Throw)
        .Message("Throw2", &DiceGame::Throw2)
        .Message("HoldDice", &DiceGame::HoldDice)
        .Message("Claim", &DiceGame::Claim)
        .Message("OnShowHideRewardInfo", &DiceGame::OnShowHideRewardInfo)
        .Message("Shake", &DiceGame::Shake);
}
REGISTER_COMPONENT(DiceGame, Component)

DiceGame::Reward DiceGame::RewardFor(int sum) {
    if (sum == twoKitsSum) return {0, 2};
    if (sum == oneKitSum) return {0, 1};
    // The range test also guards the array index: 7 gives index 3 and 100 gold. Sums outside 2 to
    // 12 fall through to an empty reward.
    if (sum >= firstGoldSum && sum <= lastGoldSum) return {goldRewards[sum - firstGoldSum], 0};
    return {};
}

std::string DiceGame::BuildRewardList() {
    std::string list = "  2   =    2x\n  3   =    1x";
    for (int sum = firstGoldSum; sum <= lastGoldSum; ++sum)
        list += std::string(sum < 10 ? "\n  " : "\n") + std::to_string(sum) + "   =  " +
                std::to_string(goldRewards[sum - firstGoldSum]);
    return list;
}

void DiceGame::Awake() { tRewardList = BuildRewardList(); }

void DiceGame::Start() {
    const std::vector<std::string> lines = StringUtil::Split(tRewardList, '\n');
    // The table has eleven lines, for the sums 2 to 12; the shorter of the table and the text list
    // ends the loop.
    for (size_t i = 0; i < lines.size() && i < rewardList.size(); ++i)
        if (rewardList[i]) rewardList[i]->SetText(lines[i]);
    Reset();
}

void DiceGame::Reset() {
    stage = 1;
    // One entry per die: the throws and HoldDice index result by die number, so this must run
    // before them. All zeros make the first throw move every die.
    result.assign(dice.size(), 0);
    for (const Ref<GameObject>& b : button)
        if (b) b->SetActive(false);
    if (buttonThrow) buttonThrow->SetActive(true);
    if (buttonThrow2) buttonThrow2->SetActive(false);
    if (buttonClaim) buttonClaim->SetActive(false);
    if (buttonClose) buttonClose->SetActive(false);
    SetStatus("tRewardWelcome");
}

void DiceGame::SetStatus(const std::string& key, bool announce) {
    if (!text) return;
    text->SetText(Trl::Get(key));
    if (announce) text->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

void DiceGame::SetButtonLook(size_t index, bool held) {
    if (index >= button.size() || !button[index]) return;
    Renderer* renderer = button[index]->GetComponent<Renderer>();
    std::shared_ptr<Material> material = renderer ? renderer->material() : nullptr;
    if (!material) return;
    material->SetColor(held ? heldColor : freeColor);
    // The atlas column follows the face: 3 gives an offset of 0.375. A missing die or an
    // unreadable face uses column 0.
    const int face = index < dice.size() && dice[index] ? dice[index]->Result() : 0;
    material->SetTextureOffset("_MainTex", Vector2{float(face) * faceAtlasStep, faceAtlasRow});
}

void DiceGame::ThrowActiveDice() {
    for (size_t i = 0; i < dice.size(); ++i) {
        if (!dice[i]) continue;
        if (result[i] < 1) {
            dice[i]->Throw();
            if (i < button.size() && button[i]) button[i]->SetActive(false);
        } else {
            // A held die leaves the table but keeps its readyResult, so AllReady and Claim still
            // get its face.
            dice[i]->gameObject()->SetActive(false);
            SetButtonLook(i, false);
        }
    }
}

bool DiceGame::AllReady() {
    bool all = true;
    // There is no early exit, because IsReady also stores the face and each die needs that call at
    // every check.
    for (const Ref<Dice>& d : dice)
        if (d && !d->IsReady()) all = false;
    return all;
}

void DiceGame::Shake() {
    for (const Ref<Dice>& d : dice)
        if (d) d->Shake();
}

Routine DiceGame::WaitUntilAllReady() {
    int failed = 0;
    while (!AllReady()) {
        // The first shake comes at the fourth failed check, 1.5 seconds after the first one. It
        // also clears the faces already kept by active dice, so those must settle and be read
        // again.
        if (++failed % failedChecksBeforeShake == 0) Shake();
        co_await WaitForSeconds{checkSeconds};
    }
}

void DiceGame::ShowFaces() {
    std::string faces;
    for (size_t i = 0; i < button.size(); ++i) {
        if (!button[i]) continue;
        button[i]->SetActive(true);
        SetButtonLook(i, false);
    }
    for (const Ref<Dice>& d : dice) faces += " " + std::to_string(d ? d->Result() : 0);
    DevConsole::Log("DiceGame: the dice show" + faces);
}

void DiceGame::Throw() {
    if (!roll) StartCoroutine(ThrowYield());
}

Routine DiceGame::ThrowYield() {
    if (buttonThrow) buttonThrow->SetActive(false);
    SetStatus("tRolling");
    ThrowActiveDice();
    roll = true;
    co_await WaitForSeconds{firstCheckSeconds};
    co_await WaitUntilAllReady();
    roll = false;
    ShowFaces();
    SetStatus("tRewardStage2");
    if (buttonThrow2) buttonThrow2->SetActive(true);
}

void DiceGame::HoldDice(int index) {
    if (stage != 1 || index < 0 || static_cast<size_t>(index) >= dice.size() || !dice[index]) return;
    const bool held = result[index] > 0;
    result[index] = held ? 0 : dice[index]->Result();
    SetButtonLook(index, !held);
    const auto n = static_cast<size_t>(std::count_if(result.begin(), result.end(), [](int r) { return r > 0; }));
    // With two dice, holding one gives n = 1 and leaves the second throw on offer; holding both
    // gives 2 and offers the claim instead, since no die is left to throw. Releasing one swaps the
    // buttons back.
    const bool all = n >= dice.size();
    SetStatus(all ? "tClaimRewardInfo" : "tRewardStage2");
    if (buttonThrow2) buttonThrow2->SetActive(!all);
    if (buttonClaim) buttonClaim->SetActive(all);
}

void DiceGame::Throw2() {
    if (!roll) StartCoroutine(Throw2Yield());
}

Routine DiceGame::Throw2Yield() {
    // From here HoldDice returns at once, so the held faces cannot change during or after the
    // second throw.
    stage = 2;
    if (buttonThrow2) buttonThrow2->SetActive(false);
    SetStatus("tRolling", false);
    ThrowActiveDice();
    roll = true;
    co_await WaitForSeconds{firstCheckSeconds};
    co_await WaitUntilAllReady();
    ShowFaces();
    roll = false;
    SetStatus("tClaimRewardInfo");
    if (buttonClaim) buttonClaim->SetActive(true);
}

void DiceGame::Claim() {
    if (buttonClaim) buttonClaim->SetActive(false);
    if (buttonClose) buttonClose->SetActive(true);
    int sum = 0;
    // The faces come from the dice and not from the result array, because dice thrown a second
    // time still have 0 there.
    for (const Ref<Dice>& d : dice) sum += d ? d->Result() : 0;
    std::string status = Trl::Get("tRewardReceived") + " ";
    const Reward reward = RewardFor(sum);
    DailyReward::rewardGold = reward.gold;
    if (sum == twoKitsSum) status += Trl::Get("tTwoRepairKits");
    if (sum == oneKitSum) status += Trl::Get("tOneRepairKit");
    // Sum 2 gives 0 gold and 2 kits. Kits are written when some are won, so a gold sum leaves
    // pending kits alone.
    if (reward.repairKits > 0) DailyReward::rewardRepairKit = reward.repairKits;
    if (DailyReward::rewardGold > 0) status += std::to_string(DailyReward::rewardGold) + " " + Trl::Get("tcoins");
    if (text) {
        text->SetText(status);
        text->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }
    const bool saved = DailyReward::Save();
    DevConsole::Log("DiceGame: claimed sum " + std::to_string(sum) + ": " + std::to_string(DailyReward::rewardGold) +
                    " gold, " + std::to_string(DailyReward::rewardRepairKit) + " repair kits, saved=" +
                    (saved ? "True" : "False"));
}

void DiceGame::OnShowHideRewardInfo() {
    // Toggles by the nearer end: a position below 0.5 goes to 1, any other to 0.
    if (rewardInfoScroll) rewardInfoScroll->SetPosYScaled(rewardInfoScroll->GetPosYScaled() < 0.5f ? 1.0f : 0.0f);
}
