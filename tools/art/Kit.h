#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"

namespace ArtKit {

// Where the generated files go, and the pictures kept for the contact sheet.
class Kit {
public:
    explicit Kit(std::filesystem::path contentFolder);

    // Writes `canvas` as content path `art/<name>.png`. A picture that is not `opaque` must have
    // clear edges; one that touches them is reported as clipped.
    void Picture(const std::string& name, const Canvas& canvas, bool opaque = false);
    // Writes 16-bit mono samples as content path `sounds/<name>.wav`.
    void Sound(const std::string& name, const std::vector<float>& samples, int sampleRate);

    // A picture written earlier in this run, by its name (as given to Picture); none when there
    // is no such picture.
    const Canvas* Find(const std::string& name) const;

    // All pictures on one sheet, each scaled into a cell over a checkerboard, with no labels.
    Canvas ContactSheet() const;
    bool Failed() const { return failed; }
    const std::vector<std::string>& Written() const { return written; }

private:
    std::filesystem::path Prepare(const std::string& contentPath);

    std::filesystem::path contentFolder;
    std::vector<std::pair<std::string, Canvas>> pictures;
    std::vector<std::string> written;
    bool failed = false;
};

}  // namespace ArtKit
