/*
 * Finds, reads and caches assets by content path. A request is normalized, matched to a kind by
 * type or by file suffix, and passed to LoadWith, which runs the kind's loader and keeps the
 * outcome under kind and path, failure included. Loaders come back into the same store for the
 * files and assets they need, so loads nest; the set of keys in progress stops a cycle. The list
 * of kinds is shared by the program, while the root folder, entries and errors belong to one
 * store.
 */
#include "engine/scene/AssetStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/scene/BuiltInLoaders.h"
#include "engine/scene/MediaLoaders.h"

namespace Engine {
namespace {

// A local static is built on first call, so a registration made during the start-up of another
// source file finds a working list. Adding a kind can move the elements, so pointers to them last
// until the next registration.
std::vector<AssetKind>& Kinds() {
    static std::vector<AssetKind> kinds;
    return kinds;
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}

// The size test comes first because the subtraction would wrap around for a text shorter than the
// suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string Article(std::string_view name) {
    const bool vowel =
        !name.empty() && std::string_view("AEIOUaeiou").find(name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(name);
}

// A content path in its one spelling ("sprites/ui.png#play"): relative, "/"-separated, inside
// the content folder.
bool Normalize(std::string_view path, std::string& normalized, std::string& error) {
    const std::size_t hash = path.find('#');
    const std::string_view file = path.substr(0, hash);
    if (file.empty()) {
        error = "an empty content path";
        return false;
    }
    const std::filesystem::path parsed(file);
    const std::string clean = parsed.lexically_normal().generic_string();
    // The normalized form is what counts: "sprites/../ui.png" becomes "ui.png" and passes, while
    // "sprites/../../ui.png" becomes "../ui.png" and is refused. One spelling also means one cache
    // entry in LoadWith.
    if (parsed.is_absolute() || clean.empty() || clean == "." || clean.starts_with("../") || clean == ".." ||
        file.find('\\') != std::string_view::npos) {
        error = "\"" + std::string(path) + "\" is not a path inside the content folder";
        return false;
    }
    normalized = clean;
    if (hash != std::string_view::npos) {
        normalized += path.substr(hash);
    }
    return true;
}

}  // namespace

AssetStore::AssetStore(World& world) : world_(&world) {
    SetRoot(world.Folders().BuiltIn());
    RegisterBuiltInLoaders();
    RegisterMediaLoaders();
}

AssetStore& AssetStore::Of(World& world) {
    return world.SystemOf<AssetStore>();
}

void AssetStore::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    // Named once here: every file read and every field read of an asset file names its file.
    std::filesystem::path folder = root_.lexically_normal();
    // A root written "data/content/" has an empty last part; its parent "data/content" gives the
    // name "content".
    if (folder.filename().empty()) {
        folder = folder.parent_path();
    }
    rootName_ = folder.filename().generic_string();
}

std::string AssetStore::DisplayPath(std::string_view path) const {
    if (path.empty()) {
        return rootName_;
    }
    return (rootName_.empty() ? std::string() : rootName_ + "/") + std::string(path);
}

std::filesystem::path AssetStore::FileOf(std::string_view path) const {
    return root_ / std::filesystem::path(path);
}

bool AssetStore::Exists(std::string_view path) const {
    std::error_code ignored;
    return std::filesystem::is_regular_file(FileOf(path), ignored);
}

bool AssetStore::ReadBytes(std::string_view path, std::vector<std::uint8_t>& bytes,
                           std::string& error) const {
    return ReadWhole(path, bytes, error);
}

bool AssetStore::ReadText(std::string_view path, std::string& text, std::string& error) const {
    return ReadWhole(path, text, error);
}

// The file's bytes straight into the container: one status, one open and reads of the whole size
// (a file stream and a copy from bytes to text cost more than the rest of a small asset's load).
template <class Container>
bool AssetStore::ReadWhole(std::string_view path, Container& into, std::string& error) const {
    const std::filesystem::path file = FileOf(path);
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        error = "no such file (" + DisplayPath(path) + ")";
        return false;
    }
    // Opening a folder for reading can succeed and opening a pipe can block, so both are turned
    // away before the open.
    if (!S_ISREG(status.st_mode)) {
        error = DisplayPath(path) + " is not a file";
        return false;
    }
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = "cannot open " + DisplayPath(path);
        return false;
    }
    into.clear();
    // The size is a hint (one more byte, so that the end shows without growing): a file that
    // grows or shrinks meanwhile is read to its end.
    std::size_t size = 0;
    // A 10-byte file gets an 11-byte buffer: the first read brings 10, the second has room for one
    // byte and returns 0, which is the end. The extra byte also keeps an empty file's buffer above
    // zero, so the doubling above the read can grow it.
    into.resize(static_cast<std::size_t>(status.st_size) + 1);
    bool failed = false;
    while (true) {
        if (size == into.size()) {
            into.resize(into.size() * 2);
        }
        const ::ssize_t read = ::read(descriptor, into.data() + size, into.size() - size);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            failed = read < 0;
            break;
        }
        size += static_cast<std::size_t>(read);
    }
    ::close(descriptor);
    into.resize(size);
    if (failed) {
        error = "cannot read " + DisplayPath(path);
        return false;
    }
    return true;
}

void AssetStore::Report(const std::string& reason, std::string* error) const {
    if (error != nullptr) {
        *error = reason;
    } else {
        Log::Error("Asset store: " + reason);
    }
}

// ---- kinds ----

bool AssetStore::RegisterLoader(std::string kind, std::type_index type, std::vector<std::string> fileSuffixes,
                                AssetLoader load) {
    auto& kinds = Kinds();
    // The name is half of the cache key in LoadWith, so two kinds of one name would share each
    // other's entries.
    if (std::any_of(kinds.begin(), kinds.end(), [&](const AssetKind& k) { return k.name == kind; })) {
        Log::Error("Asset store: the asset kind " + kind + " is registered twice; the first one stays");
        return false;
    }
    for (std::string& suffix : fileSuffixes) {
        suffix = Lowercase(suffix);
    }
    kinds.push_back({std::move(kind), type, std::move(fileSuffixes), std::move(load)});
    return true;
}

// A nullptr here is no failure: Load then goes by the file's suffix. The asset-file loader takes
// the type from the document, so the asset may be of another type than asked; the cast in the
// typed Load catches that.
const AssetKind* AssetStore::KindForType(const std::type_info& type) {
    // A field of any asset goes by the file's kind; so does a type that no kind makes exactly.
    if (std::type_index(type) == std::type_index(typeid(Asset))) {
        return nullptr;
    }
    for (const AssetKind& kind : Kinds()) {
        if (kind.type == std::type_index(type)) {
            return &kind;
        }
    }
    const RecordInfo* record = TypeRegistry::Instance().FindRecord(std::type_index(type));
    if (record != nullptr && record->IsAsset()) {
        // The asset-file kind (registered for Asset itself) makes every registered asset record.
        for (const AssetKind& kind : Kinds()) {
            if (kind.type == std::type_index(typeid(Asset))) {
                return &kind;
            }
        }
    }
    return nullptr;
}

// "ui.sprites.json" ends in both ".json" (5) and ".sprites.json" (13); the longer wins in
// whichever order they were registered. On equal length the first registered stays, and an empty
// suffix cannot match.
const AssetKind* AssetStore::KindForFile(std::string_view path) {
    const std::string lower = Lowercase(path.substr(0, path.find('#')));
    const AssetKind* best = nullptr;
    std::size_t bestLength = 0;
    for (const AssetKind& kind : Kinds()) {
        for (const std::string& suffix : kind.fileSuffixes) {
            if (suffix.size() > bestLength && EndsWith(lower, suffix)) {
                best = &kind;
                bestLength = suffix.size();
            }
        }
    }
    return best;
}

std::string AssetStore::KindName(const std::type_info& type) {
    for (const AssetKind& kind : Kinds()) {
        if (kind.type == std::type_index(type) && kind.type != std::type_index(typeid(Asset))) {
            return Article(kind.name);
        }
    }
    if (const RecordInfo* record = TypeRegistry::Instance().FindRecord(std::type_index(type))) {
        return Article(record->Name());
    }
    return "an asset of the field's type";
}

// ---- loading ----

std::shared_ptr<Asset> AssetStore::Load(const std::type_info& type, std::string_view path,
                                        std::string& error) {
    std::string normalized;
    if (!Normalize(path, normalized, error)) {
        return nullptr;
    }
    // The type goes before the suffix because one file can serve several kinds: "ui.png" is a
    // Sprite or a Texture by what is asked.
    const AssetKind* kind = KindForType(type);
    if (kind == nullptr) {
        kind = KindForFile(normalized);
    }
    if (kind == nullptr) {
        error = "no kind of asset reads \"" + normalized + "\"";
        return nullptr;
    }
    return LoadWith(*kind, normalized, error);
}

std::shared_ptr<Asset> AssetStore::LoadByFileKind(std::string_view path, std::string& error) {
    std::string normalized;
    if (!Normalize(path, normalized, error)) {
        return nullptr;
    }
    const AssetKind* kind = KindForFile(normalized);
    if (kind == nullptr) {
        error = "no kind of asset reads files like \"" + normalized + "\"";
        return nullptr;
    }
    return LoadWith(*kind, normalized, error);
}

std::shared_ptr<Asset> AssetStore::LoadWith(const AssetKind& kind, const std::string& path,
                                            std::string& error) {
    // With the kind in the key, "Sprite|ui.png" can load "Texture|ui.png" from the same file
    // without looking like a cycle.
    const std::string key = kind.name + "|" + path;
    if (const auto found = entries_.find(key); found != entries_.end()) {
        error = found->second.error;
        return found->second.asset;
    }
    // The nested request fails without an entry of its own; the outer load still running under
    // this key will store the result.
    if (loading_.contains(key)) {
        error = "\"" + path + "\" is made of itself";
        return nullptr;
    }
    loading_.insert(key);
    const std::size_t hash = path.find('#');
    AssetRequest request{
        *this, path.substr(0, hash), hash == std::string::npos ? std::string() : path.substr(hash + 1), {}};
    std::string reason;
    std::shared_ptr<Asset> asset;
    try {
        asset = kind.load(request, reason);
    } catch (const std::exception& failure) {
        // An exception becomes an ordinary failure here, so that the key is still erased below and
        // the file does not look like a cycle later.
        asset = nullptr;
        reason = std::string("the loader failed: ") + failure.what();
    }
    loading_.erase(key);
    if (asset) {
        asset->SetAssetPath(path);
    } else if (reason.empty()) {
        reason = "the " + kind.name + " loader made nothing of it";
    }
    for (ContentError& problem : request.problems) {
        // The text is taken before the move empties the problem. Assets loaded inside this one
        // have already added theirs, so a missing picture is listed before the sheet that needed
        // it.
        Log::Error(problem.Text());
        errors_.push_back(std::move(problem));
    }
    if (!asset) {
        ContentError failure{DisplayPath(request.path), {}, {}, {}, reason};
        Log::Error(failure.Text());
        errors_.push_back(std::move(failure));
    }
    entries_[key] = Entry{asset, reason};
    error = reason;
    return asset;
}

}  // namespace Engine
