#pragma once

#include <memory>

namespace Desktop {

// SDL itself (events), shared by the window, the sound device and the fonts of
// one back end: started with the first of them, shut down after the last. Each part starts
// the subsystem it needs on its own.
class SdlLibrary {
    struct Key {
        explicit Key() = default;
    };

public:
    explicit SdlLibrary(Key) {}
    // nullptr (and the reason logged) when SDL does not start.
    static std::shared_ptr<SdlLibrary> Start();
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

}  // namespace Desktop
