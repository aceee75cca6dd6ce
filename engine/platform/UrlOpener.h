#pragma once

#include <string_view>

namespace Engine {

// The platform's facility for opening a URL: a web page in the browser, a store page in the
// store ("market://..." on a phone). Main thread only. Opening never fails the caller: a URL the
// platform cannot open is logged.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    virtual void Open(std::string_view url) = 0;
};

}  // namespace Engine
