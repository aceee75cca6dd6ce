/*
 * Builds the ordered list of font files that text drawing tries. GameFolders and SystemFolders
 * turn environment variables and the content folder into search roots without checking that they
 * exist; Chain then walks those roots on disk and picks from what it finds. Nothing is cached, so
 * each call to Chain reads the directories again. Order carries the priority throughout: an
 * earlier root comes before a later one, and paths within a root are sorted.
 */
#include "platform/desktop/sdl/FontFinder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace Desktop {
namespace {

namespace fs = std::filesystem;

// File names of fonts that cover Japanese and Chinese as well as Latin, best first.
constexpr std::array<std::string_view, 8> kCjkFonts{"NotoSansCJK-Regular.ttc",   "NotoSansCJKjp-Regular.otf",
                                                    "NotoSansCJKsc-Regular.otf", "NotoSansCJK-Medium.ttc",
                                                    "DroidSansFallbackFull.ttf", "DroidSansFallback.ttf",
                                                    "wqy-microhei.ttc",          "wqy-zenhei.ttc"};
// Fonts that cover Latin (with Spanish), best first.
constexpr std::array<std::string_view, 5> kLatinFonts{"DejaVuSans.ttf", "NotoSans-Regular.ttf",
                                                      "LiberationSans-Regular.ttf", "FreeSans.ttf",
                                                      "Roboto-Regular.ttf"};

// A variable that is unset and one set to nothing both give an empty path, so callers need only
// test empty().
fs::path Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? fs::path(value) : fs::path();
}

std::vector<fs::path> DataDirectories() {
    std::vector<fs::path> folders;
    // The user's own directory goes first, so its files come before the system's. HOME serves only
    // when XDG_DATA_HOME gives nothing.
    if (fs::path home = Environment("XDG_DATA_HOME"); !home.empty()) {
        folders.push_back(home);
    } else if (fs::path user = Environment("HOME"); !user.empty()) {
        folders.push_back(user / ".local" / "share");
    }
    std::string dirs = Environment("XDG_DATA_DIRS").string();
    if (dirs.empty()) {
        dirs = "/usr/local/share:/usr/share";
    }
    // Splits at colons; a find that fails becomes dirs.size(), which ends the last piece. For
    // "/a::/b" the pieces start at 0, 3 and 4: "/a", an empty one that is skipped, and "/b"; start
    // is then 7, past the size of 6, and the loop ends.
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (end > start) {
            folders.emplace_back(dirs.substr(start, end - start));
        }
        start = end + 1;
    }
    return folders;
}

bool IsFontFile(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc";
}

// Every font file under the folders, in a stable order.
std::vector<fs::path> FontFiles(const std::vector<fs::path>& folders) {
    std::vector<fs::path> files;
    for (const fs::path& folder : folders) {
        // The error_code forms keep a missing or unreadable folder from throwing: it just adds no
        // files.
        std::error_code error;
        // An entry that is itself a file is taken as it is, whatever its extension.
        if (fs::is_regular_file(folder, error)) {
            files.push_back(folder);
            continue;
        }
        std::vector<fs::path> found;
        for (fs::recursive_directory_iterator
                 it(folder, fs::directory_options::skip_permission_denied, error),
             end;
             !error && it != end; it.increment(error)) {
            if (it->is_regular_file(error) && IsFontFile(it->path())) {
                found.push_back(it->path());
            }
        }
        // Directory order is unspecified, hence the sort. It covers one folder at a time, so the
        // order of the folders still decides first.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

// The names are the outer loop, so a better name in a late folder beats a lesser one in an early
// folder. Names must match exactly, case included. The pointer leads into `files` and holds only
// while that vector lives unchanged.
template <std::size_t N>
const fs::path* FirstNamed(const std::vector<fs::path>& files, const std::array<std::string_view, N>& names) {
    for (const std::string_view name : names) {
        const auto found = std::find_if(files.begin(), files.end(),
                                        [name](const fs::path& f) { return f.filename() == name; });
        if (found != files.end()) {
            return &*found;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<fs::path> FontFinder::GameFolders(const fs::path& contentFolder) {
    std::vector<fs::path> folders;
    if (fs::path font = Environment("PP_FONT"); !font.empty()) {
        folders.push_back(font);
    }
    if (!contentFolder.empty()) {
        folders.push_back(contentFolder / "fonts");
    }
    return folders;
}

std::vector<fs::path> FontFinder::SystemFolders() {
    std::vector<fs::path> folders;
    for (const fs::path& data : DataDirectories()) {
        folders.push_back(data / "fonts");
    }
    if (fs::path home = Environment("HOME"); !home.empty()) {
        folders.push_back(home / ".fonts");
    }
    return folders;
}

std::vector<FontFile> FontFinder::Chain(const std::vector<fs::path>& gameFolders,
                                        const std::vector<fs::path>& systemFolders) {
    std::vector<FontFile> chain;
    // Skips a path already in the chain, as when a font is found through two roots. Only face 0 of
    // a collection is ever added.
    const auto add = [&chain](const fs::path& path) {
        if (std::find(chain.begin(), chain.end(), FontFile{path, 0}) == chain.end()) {
            chain.push_back({path, 0});
        }
    };
    for (const fs::path& file : FontFiles(gameFolders)) {
        add(file);
    }
    const std::vector<fs::path> files = FontFiles(systemFolders);
    const fs::path* cjk = FirstNamed(files, kCjkFonts);
    const fs::path* latin = FirstNamed(files, kLatinFonts);
    if (cjk != nullptr) {
        add(*cjk);
    }
    if (latin != nullptr) {
        add(*latin);
    }
    // The last resort: the first file in search order, with no check of which characters it
    // covers.
    if (cjk == nullptr && latin == nullptr && !files.empty()) {
        add(files.front());
    }
    return chain;
}

}  // namespace Desktop
