#pragma once
// The windowed driver lives in a module of its own (libgaleborn_window.so), so that the
// headless game never loads SDL, OpenGL, the sound libraries and what they pull in. The
// executable opens it only when a display is there; the module calls back into the engine
// the executable holds.
#include <string>

#include "Options.h"

// The module's one entry point: opens the window and runs the game in it. Gives the
// process exit code, or -1 with the reason in `error` when no window could be opened.
using RunWindowFunction = int (*)(const Options& options, std::string& error);
inline constexpr const char* runWindowSymbol = "GalebornRunWindow";
inline constexpr const char* windowModuleFile = "libgaleborn_window.so";

// Loads the module from beside the executable (or from the installed library folder)
// and runs the game in a window. -1 with the reason when the module or the window is not
// there.
int RunInWindow(const Options& options, std::string& error);
