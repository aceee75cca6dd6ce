#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/scene/ContentError.h"

namespace Engine {

// What checking a content folder found.
struct ContentReport {
    std::size_t documents = 0;  // scene documents and the run-wide document
    std::size_t assets = 0;     // every other file, loaded by its kind
    std::vector<ContentError> errors;
};

// Loads every scene document and every asset of a content folder in a world of its own, with no
// window and without running any component's hooks, and gathers every problem found: what does
// not load, then what the content checks of the built components' classes report (a check a
// class registers with TypeBuilder::Check).
class ContentValidator {
public:
    static ContentReport Validate(const std::filesystem::path& contentFolder);
};

}  // namespace Engine
