// Repainting, renaming and skills through the game executable, as a player would use them
// in port: the active ship's sails are repainted in the repaint screen, a symbol is placed on
// them and a figurehead chosen with a colour mixed in the free colour picker, the
// ship is renamed (the ship panel shows the new name), a skill is learnt and a skill point
// is exchanged for repair kits; the stored record keeps the colours, the name, the skill,
// the symbols, the figurehead and the points the exchange left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CampaignRun.h"
#include "platform/io/PrefsStore.h"
#include "platform/text/StringUtil.h"
#include "state/Manifest.h"

namespace {

namespace fs = std::filesystem;

// Fields of the stored record and of its first ship line.
constexpr size_t skillPointsField = 15, learnedSkillsField = 19, firstRecordField = 24;
constexpr size_t shipName = 3, shipColorCount = 17, shipFirstColor = 18;
constexpr size_t sailSlot = 6;

const char* const anchorSteps = campaign::anchorScript;
const char* const leaveSteps = campaign::leaveScript;

TEST(ShipLooksRun, RepaintRenameSkillAndExchangeAreStored) {
    const campaign::TempFolder root("galeborn-looks");
    const fs::path data = root / "data";
    fs::create_directories(data);
    campaign::GameRun first = campaign::Play(data, std::string(anchorSteps) + leaveSteps, 120);
    ASSERT_EQ(first.code, 0) << first.out;

    // Three skill points, as levelling up would give them.
    auto record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), firstRecordField) << first.out;
    record[skillPointsField] = "3";
    {
        PrefsStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.Open());
        store.SetString("SaveGame", StringUtil::Join(record, ";"));
        ASSERT_TRUE(store.Save());
    }

    const std::string p = "MUI_Camera/HUD/Port/";
    std::string script = std::string(anchorSteps) + "click " + p + "Harbour/Repaint\nwait 5\n" + "click " + p +
                         "Repaint/Main/ModeRepaint\nwait 2\n";
    // Hull 1 to 4, masts, yards, then the sails.
    for (int i = 0; i < 6; ++i) script += "click " + p + "Repaint/Paint/NextType\nwait 5\n";
    script += "expecttext " + p + "Repaint/Paint/Type Sails\n";
    script += "click " + p + "Repaint/Paint/Swatches/S4/Button\nwait 2\n";
    script += "click " + p + "Repaint/Paint/Back\nwait 2\n";
    script += "click " + p + "Repaint/Main/Accept\nwait 2\n";
    // A symbol on the sails; then a figurehead, its colour mixed in the first free slot by
    // the red slider (its middle: red 0.5) and the gradient square (its middle).
    script += "click " + p + "Repaint/Main/ModeSymbols\nwait 2\nclick " + p + "Repaint/Symbols/NextSymbol\nwait 2\n";
    script += "click " + p + "Repaint/Paint/Back\nwait 2\n";
    script += "click " + p + "Repaint/Main/ModeGalion\nwait 2\nclick " + p + "Repaint/Galion/NextGalion\nwait 2\n";
    script += "click " + p + "Repaint/Picker/R\nwait 2\nclick " + p + "Repaint/Picker/Gradient\nwait 2\n";
    script += "click " + p + "Repaint/Paint/Back\nwait 2\n";
    script += "click " + p + "Repaint/Main/Accept\nwait 2\n";
    script += "expecttext " + p + "Repaint/Close/Label Close\n";
    script += "click " + p + "Repaint/Close\nwait 5\n";
    // The new name replaces the old one in the input: typed backspaces, then the name.
    script += "click " + p + "Harbour/Rename\nwait 5\nclick " + p + "Rename/Name\nwait 2\n";
    script += "type " + std::string(24, '\b') + "\nwait 2\n";
    script += "type Sea Hawk\nwait 2\nclick " + p + "Rename/Rename\nwait 5\n";
    script += "click " + p + "Harbour/Ship\nwait 5\nexpecttext " + p + "ShipInfo/Title Sea Hawk\nkey Escape\nwait 5\n";
    // A skill without a prerequisite, then one point for repair kits.
    script += "click " + p + "Harbour/Skills\nwait 5\nclick " + p + "Skills/Tree/Skill1\nwait 2\n";
    script += "click " + p + "Skills/Description/Learn\nwait 2\nexpecttext " + p + "Skills/Points 2\n";
    script += "click " + p + "Skills/Close\nwait 5\n";
    script += "click " + p + "Harbour/ChangeSP\nwait 5\nclick " + p + "ChangeSP/ForKits\nwait 2\n";
    script += "expecttext " + p + "ChangeSP/Points 1\nclick " + p + "ChangeSP/Close\nwait 5\n";
    campaign::GameRun second = campaign::Play(data, script + leaveSteps, 120);
    ASSERT_EQ(second.code, 0) << second.out;

    record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), firstRecordField) << second.out;
    EXPECT_EQ(record[skillPointsField], "1") << "one learnt, one exchanged";
    EXPECT_EQ(record[learnedSkillsField], "2") << "skill 1 is bit 1 of the mask";
    const std::vector<std::string> ship = StringUtil::Split(record.at(firstRecordField), ',');
    ASSERT_GT(ship.size(), shipFirstColor + sailSlot);
    EXPECT_EQ(ship[shipName], "Sea Hawk");
    EXPECT_GE(std::stoi(ship[shipColorCount]), 7);
    // The fifth sail colour of the repaint screen.
    EXPECT_EQ(ship[shipFirstColor + sailSlot], std::to_string(Manifest::ColorToInt(Color{0.7f, 0.15f, 0.12f, 1})));

    // The symbols' block ("ss" and their count, four fields each), then the figurehead and
    // its colour.
    const auto block = std::find_if(ship.begin(), ship.end(), [](const std::string& f) { return f.starts_with("ss"); });
    ASSERT_NE(block, ship.end()) << record.at(firstRecordField);
    const size_t at = static_cast<size_t>(block - ship.begin());
    const int symbols = std::stoi(block->substr(2));
    ASSERT_GE(symbols, 1);
    ASSERT_GT(ship.size(), at + 2 + 4 * static_cast<size_t>(symbols));
    for (int i = 0; i < symbols; ++i) EXPECT_GE(std::stoi(ship[at + 2 + 4 * static_cast<size_t>(i)]), 0) << "symbol uid";
    const size_t galion = at + 1 + 4 * static_cast<size_t>(symbols);
    EXPECT_GE(std::stoi(ship[galion]), 0) << "a figurehead chosen";
    // White with red 0.5 is (0.5, 1, 1); the square's middle gives half its value and half
    // its whiteness: 0.5 x 0.5 + 0.5 x 0.5 x 0.5 of red, 0.5 of green and blue.
    EXPECT_EQ(ship[galion + 1], std::to_string(Manifest::ColorToInt(Color{0.375f, 0.5f, 0.5f, 1})));
}

}  // namespace
