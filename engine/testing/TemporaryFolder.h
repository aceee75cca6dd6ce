/*
 * Gives a test a directory of its own for as long as the object lives. The constructor keeps
 * drawing random names until one is new, and the destructor deletes the tree.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace Engine::Testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device device;
        // create_directory returns false when the name already exists, so another pair of numbers
        // is drawn; other failures throw.
        do {
            path_ = std::filesystem::temp_directory_path() /
                    ("pp-test-" + std::to_string(device()) + "-" + std::to_string(device()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TemporaryFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

private:
    std::filesystem::path path_;
};

}  // namespace Engine::Testing
