/*
 * Passes requests from game code to the engine and the system, and window events back to the game.
 * An address goes through one check before it is recorded, logged and handed to the installed
 * opener. Focus and pause changes share one broadcast over the active and the persistent scene.
 */
#include "platform/core/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"

void Application::Quit() { Engine::Get().RequestQuit(); }

bool Application::IsOpenableURL(std::string_view url) {
    size_t rest = 0;
    if (StringUtil::StartsWithIgnoreCase(url, "https://")) rest = 8;
    else if (StringUtil::StartsWithIgnoreCase(url, "http://")) rest = 7;
    else return false;
    // A host must follow the scheme.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return false;
    // Unsigned, so that bytes from 0x80 up (UTF-8) are not negative and do not fall under the 0x20
    // limit.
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
    // Without an opener the address is only recorded and logged, and the call still returns true.
    if (opener_) opener_(std::string(url));
    return true;
}

void Application::SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

namespace {
void SendToEveryObject(const std::string& message, bool flag) {
    Engine& engine = Engine::Get();
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        // A copy: an answer may create or destroy objects.
        const std::vector<GameObject*> roots = scene->rootObjects();
        for (GameObject* root : roots)
            if (root->activeInHierarchy()) root->BroadcastMessage(message, flag, SendMessageOptions::DontRequireReceiver);
    }
}
}  // namespace

void Application::NotifyFocus(bool hasFocus) { SendToEveryObject("OnApplicationFocus", hasFocus); }
void Application::NotifyPause(bool paused) { SendToEveryObject("OnApplicationPause", paused); }
