// The quest object store through the game executable: on a copy of the assets whose quest
// project makes a ship beside the player and changes its party, a new campaign makes it and
// saves the store with the quest's place; the next run loads them, makes the ship again
// with the change done, and the quest stands where it was.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

// Three items played in order. The first two meet through the StoreId "Escort": the ship is made
// for party 1 and stored under that name, then the second item finds it there and moves it to
// party 3. The long wait of 100000 keeps the quest from finishing, so both runs leave while uid 3
// is active. The uids 1 to 3 turn up again in the saved record and in the log lines the test waits
// for, so change them together.
constexpr const char* projectXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<project>
  <item>
    <template_id>QAction_CreateShip</template_id><uid>1</uid><name>An escort</name>
    <property><template_id>Id</template_id><template_type>typeInt</template_type><value>301</value></property>
    <property><template_id>Party</template_id><template_type>typeEnum</template_type><value>1</value></property>
    <property><template_id>CreateMarker</template_id><template_type>typeString</template_type><value>none</value></property>
    <property><template_id>HullPercent</template_id><template_type>typeInt</template_type><value>100</value></property>
    <property><template_id>SailsPercent</template_id><template_type>typeInt</template_type><value>100</value></property>
    <property><template_id>CrewPercent</template_id><template_type>typeInt</template_type><value>100</value></property>
    <property><template_id>AIBehaviour</template_id><template_type>typeEnum</template_type><value>0</value></property>
    <property><template_id>Immortal</template_id><template_type>typeBool</template_type><value>0</value></property>
    <property><template_id>UseImmortalFog</template_id><template_type>typeBool</template_type><value>0</value></property>
    <property><template_id>Name</template_id><template_type>typeString</template_type><value>tQuestShipEscort</value></property>
    <property><template_id>StoreId</template_id><template_type>typeString</template_type><value>Escort</value></property>
  </item>
  <item>
    <template_id>QAction_SetShipParty</template_id><uid>2</uid><name>To the French</name>
    <property><template_id>StoreId</template_id><template_type>typeString</template_type><value>Escort</value></property>
    <property><template_id>Party</template_id><template_type>typeEnum</template_type><value>3</value></property>
  </item>
  <item>
    <template_id>QAction_WaitYield</template_id><uid>3</uid><name>Wait</name>
    <property><template_id>WaitTime</template_id><template_type>typeFloat</template_type><value>100000</value></property>
  </item>
</project>
)";

// Returns the first field with the quest prefix, or an empty string when the record has none; the
// prefix checks below then fail instead of reading a wrong field.
std::string QuestRecord(const std::vector<std::string>& record) {
    for (const std::string& f : record)
        if (StringUtil::StartsWith(f, "!#@QUESTS%^!,")) return f;
    return {};
}

// Both runs share one data folder, so the second continues what the first stored. The ship's uid
// is known only at run time: it is read from the first run's output and then looked for in both
// saved records.
TEST(QuestStoreRun, AStoredShipIsMadeAgainWithItsChangesAfterTheGameIsSavedAndRestarted) {
    const campaign::TempFolder root("galeborn-quest-store");
    const fs::path assets = root / "assets", data = root / "data";
    fs::create_directories(data);
    // The copy comes before the project is written: it has no overwrite option, so an existing
    // Quests.xml would make it throw, and the write needs the Quests folder to exist.
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the game starts.
    std::ofstream(assets / "Quests" / "Quests.xml") << projectXml;
    // Both runs get the same assets, since the saved uids only have a meaning within this project.
    const std::string options = "--assets " + assets.string();

    const campaign::GameRun first = campaign::Play(data,
                                                   "waitfor Scene loaded: sea 600\n"
                                                   "waitfor QAction_CreateShip: ship 600\n"
                                                   "wait 5\n"
                                                   "send ShipControl ExitGame\n"
                                                   "waitfor Scene loaded: mainmenu 600\n"
                                                   "reject Failed to load quests\n",
                                                   60, options);
    ASSERT_EQ(first.code, 0) << first.out;
    std::smatch m;
    // The line gives the party at creation, 1, not the later 3. The match points into first.out,
    // which must stay unchanged until the groups are copied below.
    ASSERT_TRUE(std::regex_search(first.out, m, std::regex(R"(QAction_CreateShip: ship (\d+) of type 301 for party 1 in area (\d+))")))
        << first.out;
    const std::string uid = m[1], area = m[2];
    // Read before the second run, which stores its own record in the same folder.
    const std::string quests = QuestRecord(campaign::StoredRecord(data));
    // The wait (3) is active after the party change (2); the store holds the ship.
    EXPECT_TRUE(StringUtil::StartsWith(quests, "!#@QUESTS%^!,1,0,0,0,0,3,-1,0,-1,2,0,0,Escort&0&0&0&" + uid + "&1&" +
                                                   area + "&0&0,"))
        << quests;

    // The ship has to exist before its party change can be replayed on it, so the two log lines
    // are awaited in that order.
    const campaign::GameRun second = campaign::Play(data,
                                                    "waitfor Scene loaded: sea 600\n"
                                                    "waitfor QuestsManager: ship of store Escort made again as 600\n"
                                                    "waitfor QuestsManager: replayed QAction_SetShipParty 2 on ship 60\n"
                                                    "wait 2\n"
                                                    "send ShipControl ExitGame\n"
                                                    "waitfor Scene loaded: mainmenu 600\n"
                                                    "reject Not found saveActiveActionUID\n",
                                                    60, options);
    ASSERT_EQ(second.code, 0) << second.out;
    const std::string again = QuestRecord(campaign::StoredRecord(data));
    // The same place as before, but the prefix stops short of the uid, which differs this time.
    EXPECT_TRUE(StringUtil::StartsWith(again, "!#@QUESTS%^!,1,0,0,0,0,3,-1,0,-1,2,0,0,Escort&0&0&0&")) << again;
    // The separators keep a uid of 12 from matching inside 112 or 120. An empty record would pass
    // here, so the prefix check above is needed too.
    EXPECT_EQ(again.find("&" + uid + "&1&"), std::string::npos) << "the ship made again has a new uid: " << again;
}

}  // namespace
