/*
 * Fills a table of libcurl's functions from the shared library and initialises libcurl, all inside
 * the initialiser of a function-local static, so it happens once. A caller should test error
 * before using a pointer.
 */
#include "platform/http/CurlLibrary.h"

#include "platform/io/SharedLibrary.h"

const CurlLibrary& CurlLibrary::Get() {
    static const CurlLibrary api = [] {
        // Static too, so that this object outlives the lambda: the pointers in the table lead into
        // the library it opened.
        static SharedLibrary library(GALEBORN_LIBCURL_SONAME);
        CurlLibrary made;
        library.Resolve(made.globalInit, "curl_global_init");
        library.Resolve(made.easyInit, "curl_easy_init");
        library.Resolve(made.easyCleanup, "curl_easy_cleanup");
        library.Resolve(made.easySetopt, "curl_easy_setopt");
        library.Resolve(made.easyGetinfo, "curl_easy_getinfo");
        library.Resolve(made.easyStrerror, "curl_easy_strerror");
        library.Resolve(made.slistAppend, "curl_slist_append");
        library.Resolve(made.slistFreeAll, "curl_slist_free_all");
        library.Resolve(made.multiInit, "curl_multi_init");
        library.Resolve(made.multiCleanup, "curl_multi_cleanup");
        library.Resolve(made.multiAddHandle, "curl_multi_add_handle");
        library.Resolve(made.multiRemoveHandle, "curl_multi_remove_handle");
        library.Resolve(made.multiPerform, "curl_multi_perform");
        library.Resolve(made.multiInfoRead, "curl_multi_info_read");
        library.Resolve(made.multiPoll, "curl_multi_poll");
        library.Resolve(made.multiWakeup, "curl_multi_wakeup");
        made.error = library.error();
        // The test of error comes first because globalInit may be null when something did not
        // resolve.
        if (made.error.empty() && made.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            made.error = "libcurl could not be initialised";
        // Assigning a fresh object also clears the pointers that did resolve, so a failure leaves
        // the whole table null.
        if (!made.error.empty()) made = CurlLibrary{.error = "libcurl cannot be used: " + made.error};
        return made;
    }();
    return api;
}
