#pragma once
// libcurl, opened by the HTTP worker when it starts rather than by the loader at process
// start: a run that makes no request never loads libcurl and its TLS, compression and name
// lookup libraries, and a run that does loads them on the worker thread, beside the game.
// Only the worker thread calls it (the address check and the form escaping are our own).
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    // Empty when the library is loaded and initialised; else why not (every call above is
    // then unset), which the worker gives as the error of each request.
    std::string error;

    // Opened and initialised at the first call, once for the process.
    static const CurlLibrary& Get();
};
