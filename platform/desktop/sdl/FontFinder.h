#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Desktop {

// A font file and the face in it (collections such as .ttc hold several).
struct FontFile {
    std::filesystem::path path;
    long faceIndex = 0;

    bool operator==(const FontFile&) const = default;
};

// Finds the fonts text labels are drawn with: first one that covers Japanese and Chinese (and
// Latin), then a Latin one, then any other, so that a system without the CJK fonts still shows
// text. Fonts are looked for in the folders of the freedesktop.org data directories.
class FontFinder {
public:
    // Where the game's own fonts are: $PP_FONT (a font file) when set, and the built-in data
    // folder's fonts/.
    static std::vector<std::filesystem::path> GameFolders(const std::filesystem::path& contentFolder);
    // The system's font folders: fonts/ of $XDG_DATA_HOME (or ~/.local/share) and of each of
    // $XDG_DATA_DIRS (the freedesktop.org default: /usr/local/share and /usr/share), and ~/.fonts.
    static std::vector<std::filesystem::path> SystemFolders();

    // The fonts to try in turn, best first: every font of the game's folders, then a CJK font of
    // the system's, a Latin one, and when neither exists the first other font found. Folders are
    // searched with their subfolders; an entry may also be a font file. Empty when there is none.
    static std::vector<FontFile> Chain(const std::vector<std::filesystem::path>& gameFolders,
                                       const std::vector<std::filesystem::path>& systemFolders);
};

}  // namespace Desktop
