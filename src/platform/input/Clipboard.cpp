#include "platform/input/Clipboard.h"

#include <utility>

namespace {
std::string& Buffer() {
    static std::string* buffer = new std::string();
    return *buffer;
}
}  // namespace

const std::string& Clipboard::text() { return Buffer(); }

void Clipboard::SetText(std::string text) { Buffer() = std::move(text); }
