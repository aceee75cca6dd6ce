#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/System.h"
#include "engine/scene/ContentError.h"

namespace Engine {

class AssetStore;

// What a loader is given: the asset asked for, the store (for the assets it is made of, such as
// a sprite's texture) and a list for problems that do not stop it from loading.
struct AssetRequest {
    AssetStore& store;
    // The content path without its "#name" part, e.g. "sprites/ui.png".
    std::string path;
    // What followed "#" ("" when nothing did): a sprite's name in its sheet.
    std::string name;
    std::vector<ContentError> problems;
};

// Makes the asset of a request, or returns nullptr with the reason in `error`.
using AssetLoader = std::function<std::shared_ptr<Asset>(AssetRequest& request, std::string& error)>;

// One kind of asset the store can load: its name ("Texture"), the asset type it makes, the file
// suffixes it reads (".png"), and the loader.
struct AssetKind {
    std::string name;
    std::type_index type;
    std::vector<std::string> fileSuffixes;
    AssetLoader load;
};

// The assets of the run by content path (relative to the built-in data folder, content/ of the
// repository unless set otherwise): each one is loaded once, on first use, and kept until the
// world ends, so every field that names it shares the same object. Failures are kept too: a
// missing file is looked for once, and each later request gets the same reason.
//
// Loaders are registered per kind of asset, from the modules that define the asset types:
//   const bool registered = Engine::AssetStore::RegisterLoader<AudioClip>("AudioClip", {".wav", ".ogg"},
//   LoadClip);
// A request for an asset type uses the loader registered for exactly that type, else (for
// record types that are assets) the asset-file loader, else the loader of the file's suffix.
class AssetStore final : public System {
public:
    explicit AssetStore(World& world);
    static AssetStore& Of(World& world);

    // Starts at the world's built-in data folder (World::Folders().BuiltIn()).
    const std::filesystem::path& Root() const { return root_; }
    // Assets already loaded stay as they are; set the folder before the first load.
    void SetRoot(std::filesystem::path root);
    // How messages name a content path: the content folder's name, then the path.
    std::string DisplayPath(std::string_view path) const;
    // Pictures loaded from now on keep their encoded bytes and are decoded when their pixels are
    // first asked for (Texture::DecodeOnUse): for back ends that draw nothing. A picture whose
    // pixels do not decode is then found only when drawn.
    void SetPicturesDecodedOnUse(bool onUse) { picturesDecodedOnUse_ = onUse; }
    bool PicturesDecodedOnUse() const { return picturesDecodedOnUse_; }

    // The asset at `path` ("sprites/ui.png", "sprites/ui.png#play") as a T, or nullptr with the
    // reason in `error` (logged when no `error` is given).
    template <class T>
    std::shared_ptr<T> Load(std::string_view path, std::string* error = nullptr) {
        std::string reason;
        const std::shared_ptr<Asset> asset = Load(typeid(std::remove_cv_t<T>), path, reason);
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) {
            reason = "\"" + std::string(path) + "\" is not " + KindName(typeid(std::remove_cv_t<T>));
        }
        if (!typed) {
            Report(reason, error);
        }
        return typed;
    }
    // As an asset of the given type (see above); nullptr with the reason in `error`.
    std::shared_ptr<Asset> Load(const std::type_info& type, std::string_view path, std::string& error);
    // By the file's suffix alone.
    std::shared_ptr<Asset> LoadByFileKind(std::string_view path, std::string& error);

    // Problems found while loading assets (failures and problems inside assets that loaded),
    // each also logged when found.
    const std::vector<ContentError>& Errors() const { return errors_; }

    // ---- for loaders ----
    bool ReadBytes(std::string_view path, std::vector<std::uint8_t>& bytes, std::string& error) const;
    bool ReadText(std::string_view path, std::string& text, std::string& error) const;
    bool Exists(std::string_view path) const;
    World& GetWorld() const { return *world_; }

    // ---- kinds of assets: one list for the program, filled by the modules' source files ----
    static bool RegisterLoader(std::string kind, std::type_index type, std::vector<std::string> fileSuffixes,
                               AssetLoader load);
    template <class T>
    static bool RegisterLoader(std::string kind, std::vector<std::string> fileSuffixes, AssetLoader load) {
        static_assert(std::is_base_of_v<Asset, T>, "loaders make assets");
        return RegisterLoader(std::move(kind), typeid(T), std::move(fileSuffixes), std::move(load));
    }
    // The kind that reads files like `path` (by the longest matching suffix), or nullptr.
    static const AssetKind* KindForFile(std::string_view path);
    // "a Sprite", "an IntEvent", or "an asset of the field's type" for types no kind names.
    static std::string KindName(const std::type_info& type);

private:
    struct Entry {
        std::shared_ptr<Asset> asset;
        std::string error;
    };

    std::shared_ptr<Asset> LoadWith(const AssetKind& kind, const std::string& path, std::string& error);
    static const AssetKind* KindForType(const std::type_info& type);
    std::filesystem::path FileOf(std::string_view path) const;
    template <class Container>
    bool ReadWhole(std::string_view path, Container& into, std::string& error) const;
    void Report(const std::string& reason, std::string* error) const;

    World* world_;
    std::filesystem::path root_;
    std::string rootName_;  // the content folder's name in messages
    std::map<std::string, Entry, std::less<>> entries_;
    std::set<std::string, std::less<>> loading_;
    std::vector<ContentError> errors_;
    bool picturesDecodedOnUse_ = false;
};

}  // namespace Engine
