#include "platform/core/Application.h"

#include <cctype>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

void Application::Quit() { Engine::Get().RequestQuit(); }

bool Application::IsOpenableURL(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    size_t rest = 0;
    if (startsWith("https://")) rest = 8;
    else if (startsWith("http://")) rest = 7;
    else return false;
    // A host must follow the scheme.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        // The address itself is not logged: it may hold line breaks that forge log lines.
        Log::Warning("Application.OpenURL: refused an address that is not a plain http or https one");
        return false;
    }
    openedURLs_.emplace_back(url);
    Log::Info("Application.OpenURL: " + std::string(url));
    if (opener_) opener_(std::string(url));
    return true;
}

void Application::SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
