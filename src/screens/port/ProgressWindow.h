#pragma once
// The progress window: one box per faction of its lists with the locations found (and
// the towns conquered), laid out from the two template boxes of its screen, and the
// side-quest milestones of each quest giver. It also gives the overall progress as a
// percentage. Reads the game state only; its lists and templates are set in the screen.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "quests/eSideQuestsGiver.h"
#include "state/eParty.h"

class JsonValue;
class Object;
class ObjectResolver;
class ProgressBox;
class Renderer;
class TextMesh;
template <class T> class TypeBuilder;

// The milestone texts and bars of one quest giver.
struct SideQuestsAchievementsItems {
    eSideQuestsGiver giver = eSideQuestsGiver::none;
    std::vector<Ref<TextMesh>> count;
    std::vector<Ref<Renderer>> progress;

    // Content: {"giver": 1, "count": [text refs], "progress": [bar refs]}.
    static bool FromContent(const JsonValue& j, SideQuestsAchievementsItems& out, ObjectResolver& resolver);
    // A copy of the window points at the copied texts and bars.
    void RemapReferences(const std::function<Object*(Object*)>& map);
};

class ProgressWindow : public Component {
public:
    // The sum of the found locations and the conquered towns over the window's factions,
    // in percent of what there is to find and conquer (conquerable factions count their
    // locations twice); 0 without anything.
    int GetAllAchievementsProgressPercent() const;
    // Writes the side-quest milestones: for each milestone the completed quests, held at
    // the milestone for all but the last, over the milestone.
    void FillSideQuests();

    // Hides the templates.
    void Awake() override;
    // Lays out the faction boxes.
    void Start() override;
    void OnEnable() override { FillSideQuests(); }
    static void Describe(TypeBuilder<ProgressWindow>& type);

    Ref<ProgressBox> boxF;
    Ref<ProgressBox> boxC;
    std::vector<eParty> found;
    std::vector<eParty> conquered;
    std::vector<SideQuestsAchievementsItems> sideQuests;
    // The boxes laid out by Start, in their order.
    std::vector<Ref<ProgressBox>> boxes;

private:
    void AddBox(ProgressBox& templ, eParty party, int index);
};
