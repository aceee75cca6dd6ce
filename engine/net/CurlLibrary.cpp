/*
 * Opens libcurl at run time and fills a table of function pointers that the transport calls
 * through. Get runs Load on its first call and keeps the result in a function-local static, so a
 * failed load is remembered too and not tried again. Load opens the library, binds each pointer by
 * name, then runs the global set-up; a failure at any of these steps is logged and yields an empty
 * optional.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// Function is deduced from the table's own pointer, so the cast takes the signature curl's header
// declares for that name.
template <class Function>
bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<CurlLibrary> Load() {
    // RTLD_NOW resolves the library's functions here, so an unresolvable one fails the load and
    // not a later call.
    void* library = dlopen(CurlLibrary::kFileName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // dlerror may return null, which must not reach std::string.
        const char* error = dlerror();
        Log::Error(std::string("libcurl does not load: ") + (error != nullptr ? error : "unknown error"),
                   CurlLibrary::kFileName);
        return std::nullopt;
    }
    CurlLibrary curl;
    const bool bound = Bind(library, "curl_global_init", curl.globalInit) &&
                       Bind(library, "curl_easy_init", curl.easyInit) &&
                       Bind(library, "curl_easy_cleanup", curl.easyCleanup) &&
                       Bind(library, "curl_easy_setopt", curl.easySetopt) &&
                       Bind(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                       Bind(library, "curl_easy_strerror", curl.easyStrerror) &&
                       Bind(library, "curl_multi_init", curl.multiInit) &&
                       Bind(library, "curl_multi_cleanup", curl.multiCleanup) &&
                       Bind(library, "curl_multi_add_handle", curl.multiAddHandle) &&
                       Bind(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
                       Bind(library, "curl_multi_perform", curl.multiPerform) &&
                       Bind(library, "curl_multi_info_read", curl.multiInfoRead) &&
                       Bind(library, "curl_slist_append", curl.slistAppend) &&
                       Bind(library, "curl_slist_free_all", curl.slistFreeAll);
    if (!bound) {
        Log::Error("libcurl lacks a function the HTTP client calls", CurlLibrary::kFileName);
        return std::nullopt;
    }
    // libcurl wants its global set-up once per process before the first handle; it lasts until exit.
    if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("libcurl's global set-up failed", CurlLibrary::kFileName);
        return std::nullopt;
    }
    return curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // Loaded once per process and never unloaded, as libcurl's global set-up asks.
    static const std::optional<CurlLibrary> library = Load();
    // An empty optional becomes nullptr, which callers must check.
    return library ? &*library : nullptr;
}

}  // namespace Engine
