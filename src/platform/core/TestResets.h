#pragma once
// The resets for tests of every class that keeps static state. Each such class registers
// its reset beside its definition, as components register their types
// (REGISTER_TEST_RESET(Type) for Type::ResetForTests), and a test fixture puts the whole
// process back at its start with RunAll. Filled before main; game thread only after.
#include <cstddef>

class TestResets {
public:
    using Reset = void (*)();
    // Adds a reset under a name (the class's); true, so that a registration can
    // initialise a constant.
    static bool Register(const char* name, Reset reset);
    // Resets the engine (the scene's objects go before the statics they use), then runs
    // every registered reset in the order they were registered.
    static void RunAll();
    // Whether a reset was registered under that name.
    static bool Has(const char* name);
    static std::size_t count();
};

#define REGISTER_TEST_RESET_AS(Name, Function)                                  \
    namespace {                                                                 \
    [[maybe_unused]] const bool testResetRegistered_##Name =                    \
        ::TestResets::Register(#Name, [] { Function(); });                      \
    }
#define REGISTER_TEST_RESET(Type) REGISTER_TEST_RESET_AS(Type, Type::ResetForTests)
