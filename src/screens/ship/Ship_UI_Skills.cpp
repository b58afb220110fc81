/*
 * Runs the skill window: it shows the player's level, experience and points, opens the description
 * of one skill, and trades a skill point for it. OpenDescripion stores the skill in uid, and
 * UpgradeNow or CancelUpgrade then act on that uid, so a description has to be opened first. Both
 * change the player's points and upgrade set, raise the change counter and rewrite the texts.
 */
#include "screens/ship/Ship_UI_Skills.h"

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "state/Player.h"
#include "state/Upgrade.h"

namespace {
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void Write(TextMesh* t, const std::string& s) {
    if (t) t->SetText(s);
}
}  // namespace

void Ship_UI_Skills::Describe(TypeBuilder<Ship_UI_Skills>& type) {
    type.Field("title", &Ship_UI_Skills::title)
        .Field("skillPoints", &Ship_UI_Skills::skillPoints)
        .Field("buttons", &Ship_UI_Skills::buttons)
        .Field("descriptionWindow", &Ship_UI_Skills::descriptionWindow)
        .Field("descriptionTitle", &Ship_UI_Skills::descriptionTitle)
        .Field("descriptionText", &Ship_UI_Skills::descriptionText)
        .Field("upgradeButton", &Ship_UI_Skills::upgradeButton)
        .Field("buySPButton", &Ship_UI_Skills::buySPButton)
        .Field("icon", &Ship_UI_Skills::icon)
        .Field("progress", &Ship_UI_Skills::progress)
        .Message("UpgradeNow", &Ship_UI_Skills::UpgradeNow)
        .Message("CancelUpgrade", &Ship_UI_Skills::CancelUpgrade)
        .Message("UpdateText", &Ship_UI_Skills::UpdateText);
}
REGISTER_COMPONENT(Ship_UI_Skills, Component)

std::string Ship_UI_Skills::SkillName(int n) { return Trl::Get("tSkill" + std::to_string(n)); }
std::string Ship_UI_Skills::SkillDescription(int n) { return Trl::Get("tSkillD" + std::to_string(n)); }

bool Ship_UI_Skills::Learnt(int skill) {
    // Skill 0 stands for no prerequisite, so the first skills of the tree count as reachable even
    // when Player::upgrade is null.
    if (skill == 0) return true;
    return Player::upgrade && Player::upgrade->Has(skill);
}

void Ship_UI_Skills::OnEnable() {
    Show(buttons.get(), true);
    Show(descriptionWindow.get(), false);
    UpdateText();
    if (progress)
        if (std::shared_ptr<Material> m = progress->material()) m->SetFloat("_progress", Player::ExpProgress());
}

void Ship_UI_Skills::UpdateText() {
    // The second experience figure belongs to the next level: at level 3 it is ExpPerLevel(4).
    Write(title.get(), Trl::Get("tLevel") + ": " + std::to_string(Player::level) + "\n" + Trl::Get("tExp") + ": " +
                           std::to_string(Player::experience) + " / " +
                           std::to_string(Player::ExpPerLevel(Player::level + 1)));
    Write(skillPoints.get(), std::to_string(Player::GetSkillPoints()));
}

void Ship_UI_Skills::OpenDescripion(int i, int prev, int /*price*/, std::shared_ptr<Material> mat) {
    const int points = Player::GetSkillPoints();
    // The objects in buySPButton appear only with no points left and while in town.
    for (const Ref<GameObject>& b : buySPButton) Show(b.get(), points <= 0 && Player::IsInTown());
    uid = i;
    if (icon && mat) icon->SetSharedMaterial(mat);
    Show(descriptionWindow.get(), true);
    Write(descriptionTitle.get(), SkillName(i));
    std::string text = SkillDescription(i) + "\n\n";
    const bool learnt = Learnt(i);
    if (!learnt) {
        // The missing prerequisite is named before the lack of points, so a player who lacks both
        // reads about the prerequisite.
        if (!Learnt(prev)) text += Trl::Get("tNeedSkill") + " " + SkillName(prev);
        else if (points <= 0) text += Trl::Get("tNotEnoughSkillPoints");
    }
    if (descriptionText) {
        descriptionText->SetText(text);
        // Sent after SetText, so that a receiver works on the new text; a text object without one
        // is accepted.
        descriptionText->gameObject()->SendMessage("BreakNow", {}, SendMessageOptions::DontRequireReceiver);
    }
    // Mirrors the text above: the button shows exactly when the skill is not learnt and neither
    // hint was added.
    Show(upgradeButton.get(), !learnt && Learnt(prev) && points > 0);
    Show(buttons.get(), false);
}

void Ship_UI_Skills::UpgradeNow() {
    Player::AddSkillPoints(-1);
    if (Player::upgrade) Player::upgrade->Add(uid);
    Player::RaiseChangesCounter();
    UpdateText();
}

void Ship_UI_Skills::CancelUpgrade() {
    Player::AddSkillPoints(1);
    if (Player::upgrade) Player::upgrade->Remove(uid);
    Player::RaiseChangesCounter();
    UpdateText();
}
