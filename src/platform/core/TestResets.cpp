/*
 * Keeps a process-wide list of named reset functions and runs them after the engine's own reset.
 */
#include "platform/core/TestResets.h"

#include <cstring>
#include <vector>

#include "platform/core/Engine.h"

namespace {

// The name is kept as a bare pointer, so its text must outlive the list, as a string literal does.
struct Entry {
    const char* name;
    TestResets::Reset reset;
};

// Built on first use, so that registrations from any translation unit find it.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool TestResets::Register(const char* name, Reset reset) {
    Entries().push_back({name, reset});
    return true;
}

void TestResets::RunAll() {
    Engine::Get().ResetForTests();
    for (const Entry& e : Entries()) e.reset();
}

bool TestResets::Has(const char* name) {
    // Compares the text, since equal names may have different addresses.
    for (const Entry& e : Entries())
        if (std::strcmp(e.name, name) == 0) return true;
    return false;
}

std::size_t TestResets::count() { return Entries().size(); }
