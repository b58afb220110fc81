/*
 * Keeps one process-wide index into a fixed table of levels. Every read looks the table up through
 * that index, and SetQualityLevel's range check is what lets antiAliasing() index the table
 * without a check of its own.
 */
#include "platform/render/QualitySettings.h"

#include "platform/core/TestResets.h"
#include "platform/log/Log.h"

namespace {

const std::vector<QualitySettings::Level> qualityLevels = {
    {"Low", 0},
    {"Medium", 2},
    {"High", 4},
};
// An index into the table above, not a sample count: 2 picks High, whose antiAliasing is 4.
constexpr int defaultLevel = 2;

int& Current() {
    static int level = defaultLevel;
    return level;
}

}  // namespace

const std::vector<QualitySettings::Level>& QualitySettings::levels() { return qualityLevels; }

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (const Level& l : qualityLevels) out.push_back(l.name);
    return out;
}

int QualitySettings::GetQualityLevel() { return Current(); }

void QualitySettings::SetQualityLevel(int index) {
    if (index < 0 || index >= static_cast<int>(qualityLevels.size())) {
        Log::Error("QualitySettings: no quality level " + std::to_string(index));
        return;
    }
    Current() = index;
}

int QualitySettings::antiAliasing() { return qualityLevels[static_cast<size_t>(Current())].antiAliasing; }

void QualitySettings::ResetForTests() { Current() = defaultLevel; }

REGISTER_TEST_RESET(QualitySettings)
