#pragma once
// The write-or-check step the model generators share: each generated file is written into
// a folder, or compared byte for byte with the one there, the stale ones named.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

// Writes text to dir/name, or with check compares it; returns false for a stale file
// (check) or one that could not be written.
inline bool WriteOrCheck(const char* tool, bool check, const std::filesystem::path& dir, const std::string& name,
                         const std::string& text) {
    const std::filesystem::path file = dir / name;
    if (check) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream have;
        have << in.rdbuf();
        if (in && have.str() == text) return true;
        std::cerr << tool << ": " << file.string() << " is not current (run " << tool << " --out)\n";
        return false;
    }
    std::filesystem::create_directories(dir);
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (out) return true;
    std::cerr << tool << ": cannot write " << file.string() << "\n";
    return false;
}
