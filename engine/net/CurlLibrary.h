#pragma once

#include <curl/curl.h>

namespace Engine {

// libcurl, loaded when the first request is sent rather than with the program: a run that sends
// nothing (offline, headless) maps none of it or of the TLS, name and authentication libraries
// it brings. Only the transport sees it.
struct CurlLibrary {
    // The soname the library is loaded by.
    static constexpr const char* kFileName = "libcurl.so.4";

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

    // The library, loaded and set up (curl_global_init) by the first call, for the rest of the
    // process; nullptr, logged once, when it cannot be. Main thread only.
    static const CurlLibrary* Get();
};

}  // namespace Engine
