/*
 * Searches the list in an environment variable for a package id, item by item and without copying
 * it.
 */
#include "platform/io/DeviceQueries.h"

#include <cstdlib>
#include <string>

namespace {
constexpr std::string_view separators = " ,\t";
}  // namespace

bool DeviceQueries::HasLaunchIntent(std::string_view packageId) {
    if (packageId.empty()) return false;
    const char* listed = std::getenv(installedAppsVariable);
    if (!listed) return false;
    const std::string_view list(listed);
    size_t at = 0;
    while (at < list.size()) {
        // Runs of separators are skipped, so "a,, b" holds just "a" and "b".
        const size_t start = list.find_first_not_of(separators, at);
        if (start == std::string_view::npos) break;
        size_t end = list.find_first_of(separators, start);
        if (end == std::string_view::npos) end = list.size();
        // Whole items are compared: "com.game" does not match "com.game.lite".
        if (list.substr(start, end - start) == packageId) return true;
        at = end;
    }
    return false;
}
