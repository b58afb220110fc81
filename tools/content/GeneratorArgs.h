#pragma once
// The command line the content generators share: `--out DIR`, the folder a generator
// writes into (by default its place under the repository's assets/), and `--check`, which
// compares what it would write with the files there instead (exit status 1 and the stale
// files named). A generator that reads content of its own takes `--assets DIR` too.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

struct GeneratorArgs {
    std::filesystem::path out;
    std::filesystem::path assets;
    bool check = false;
};

// The arguments, or none (the usage printed) when they are not these. `place` is the
// folder under assets/ the generator writes by default.
inline std::optional<GeneratorArgs> ParseGeneratorArgs(int argc, char** argv, const char* tool,
                                                       const std::filesystem::path& place, bool readsAssets = false) {
    GeneratorArgs args;
    args.assets = GALEBORN_ASSETS_DIR;
    std::optional<std::filesystem::path> out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            args.check = true;
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--assets" && readsAssets && i + 1 < argc) {
            args.assets = argv[++i];
        } else {
            std::cerr << "usage: " << tool << (readsAssets ? " [--assets DIR]" : "") << " [--out DIR] [--check]\n"
                      << "  --out DIR     the folder to write into (default: assets/" << place.generic_string() << ")\n"
                      << (readsAssets ? "  --assets DIR  the content to read (default: the repository's assets)\n" : "")
                      << "  --check       compare with the files there instead of writing\n";
            return std::nullopt;
        }
    }
    args.out = out ? *out : (readsAssets ? args.assets : std::filesystem::path(GALEBORN_ASSETS_DIR)) / place;
    return args;
}
