// The engine's own kinds of assets and how each is loaded from the content folder.
//
// Sections:
//   file reading          JSON asset files read with their problems reported; UTF-8 checked
//   pictures and texts    textures decoded from PNG and JPEG, texts that must be UTF-8
//   sprites               sprite sheets beside their pictures, a sprite by picture or sheet and name
//   materials             a texture, named vectors and colours
//   templates and assets  one-object templates built and kept; asset files of registered records
//   registration          every loader with its kind's name and file suffixes

#include "engine/scene/BuiltInLoaders.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetFileReader.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/SpriteSheet.h"
#include "engine/scene/TextAsset.h"

namespace Engine {
namespace {

constexpr std::string_view kSheetSuffix = ".sprites.json";
// PictureOfSheet tries these in order, so a PNG wins over a JPEG of the same stem. The Texture
// registration at the end of the file repeats the list; a new suffix belongs in both.
constexpr std::array<std::string_view, 3> kPictureSuffixes = {".png", ".jpg", ".jpeg"};
constexpr float kDefaultPixelsPerUnit = 100.0f;

// ---- file reading ----

// The shared reading of asset files (AssetFileReader), in the request-first form used here.
std::optional<Json> ReadJson(AssetRequest& request, std::string& error) {
    return AssetFileReader(request).ReadJson(error);
}

// Returned by value: the context lives inside the temporary reader, so a reference to it would
// dangle once this returns.
FieldReadContext ContextOf(AssetRequest& request) {
    return AssetFileReader(request).Context();
}

bool OnlyMembers(const Json& json, std::initializer_list<std::string_view> allowed, AssetRequest& request,
                 const std::string& field = {}) {
    return AssetFileReader(request).OnlyMembers(json, allowed, field);
}

template <class T>
bool Read(const Json& json, const std::string& field, T& value, AssetRequest& request) {
    return AssetFileReader(request).Read(json, field, value);
}

// Decodes one character per round: the lead byte gives the length and the top bits, each following
// byte six more. For C3 A9 the lead leaves 3, and 3 << 6 | 0x29 is 0xE9. An empty text is valid.
bool ValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07u;
        } else {
            // A continuation byte with no lead before it (0x80 to 0xBF) ends here, as do 0xF8 and
            // above.
            return false;
        }
        // A character cut off by the end of the text; this also keeps the loop below inside the
        // text.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3Fu);
        }
        // The smallest code point each length may carry, indexed by length. C0 80 decodes to 0,
        // below 0x80, and is refused as an overlong form; ED A0 80 decodes to 0xD800, a UTF-16
        // surrogate, and is refused by the last test.
        constexpr std::array<std::uint32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// ---- pictures and texts ----

std::shared_ptr<Asset> LoadTexture(AssetRequest& request, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!request.store.ReadBytes(request.path, bytes, error)) {
        return nullptr;
    }
    if (request.store.PicturesDecodedOnUse()) {
        return Texture::DecodeOnUse(std::move(bytes), &error);
    }
    return Texture::Decode(bytes, &error);
}

std::shared_ptr<Asset> LoadText(AssetRequest& request, std::string& error) {
    std::string text;
    if (!request.store.ReadText(request.path, text, error)) {
        return nullptr;
    }
    if (!ValidUtf8(text)) {
        error = "the text is not UTF-8";
        return nullptr;
    }
    return std::make_shared<TextAsset>(std::move(text));
}

// ---- sprites ----

std::string PictureOfSheet(const AssetStore& store, std::string_view sheet) {
    // Cuts by length alone, so `sheet` must end in kSheetSuffix. "sprites/ui.sprites.json" leaves
    // "sprites/ui", tried as .png, .jpg and .jpeg.
    const std::string_view stem = sheet.substr(0, sheet.size() - kSheetSuffix.size());
    for (const std::string_view suffix : kPictureSuffixes) {
        std::string picture = std::string(stem) + std::string(suffix);
        if (store.Exists(picture)) {
            return picture;
        }
    }
    // With no picture there, a path is still returned, so that the load that follows fails with a
    // file name in its message.
    return std::string(stem) + ".png";
}

// Makes one sprite of a sheet, or adds a problem and returns nullptr; the sheet then loads without
// it. `texture` must not be null, as its size bounds the rectangle.
std::shared_ptr<Sprite> ReadSheetSprite(const Json& json, const std::string& field,
                                        const std::shared_ptr<const Texture>& texture, float pixelsPerUnit,
                                        AssetRequest& request) {
    if (!json.is_object() || !json.contains("rect")) {
        request.problems.push_back({request.store.DisplayPath(request.path),
                                    {},
                                    {},
                                    field,
                                    "a sprite is {\"rect\": [x, y, width, height], \"pivot\": [x, y]}"});
        return nullptr;
    }
    // Stricter than the top level of the sheet: an unknown member drops the sprite, since a
    // misspelt "pivot" would otherwise leave the default one in use.
    if (!OnlyMembers(json, {"rect", "pivot"}, request, field)) {
        return nullptr;
    }
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    if (!Read(json["rect"], field + ".rect", rect, request) ||
        (json.contains("pivot") && !Read(json["pivot"], field + ".pivot", pivot, request))) {
        return nullptr;
    }
    // The far edges may touch the picture's: in a picture 64 wide, x 48 with width 16 ends at 64
    // and fits, x 49 ends at 65 and does not.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.XMax() > static_cast<float>(texture->Width()) ||
        rect.YMax() > static_cast<float>(texture->Height())) {
        request.problems.push_back({request.store.DisplayPath(request.path),
                                    {},
                                    {},
                                    field + ".rect",
                                    "the rectangle is not inside the " + std::to_string(texture->Width()) +
                                        " x " + std::to_string(texture->Height()) + " picture"});
        return nullptr;
    }
    return std::make_shared<Sprite>(texture, rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Asset> LoadSpriteSheet(AssetRequest& request, std::string& error) {
    const std::optional<Json> json = ReadJson(request, error);
    if (!json) {
        return nullptr;
    }
    if (!json->is_object() || !json->contains("sprites") || !(*json)["sprites"].is_object()) {
        error = "a sprite sheet is {\"pixelsPerUnit\": n, \"sprites\": {name: {\"rect\": [...]}, ...}}";
        return nullptr;
    }
    OnlyMembers(*json, {"texture", "pixelsPerUnit", "sprites"}, request);
    // The picture beside the sheet is the default. "texture" replaces it when it reads as a
    // string, and its path counts from the content folder, not from the sheet's own.
    std::string picture = PictureOfSheet(request.store, request.path);
    if (json->contains("texture")) {
        Read((*json)["texture"], "texture", picture, request);
    }
    std::string reason;
    const std::shared_ptr<const Texture> texture = request.store.Load<const Texture>(picture, &reason);
    if (!texture) {
        error = "its picture \"" + picture + "\" does not load: " + reason;
        return nullptr;
    }
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    // The range is checked after a successful read; a value that is not a number has its own
    // problem and leaves 100 in place, and 0 or less is set back to 100.
    if (json->contains("pixelsPerUnit") &&
        Read((*json)["pixelsPerUnit"], "pixelsPerUnit", pixelsPerUnit, request) && pixelsPerUnit <= 0.0f) {
        request.problems.push_back(
            {request.store.DisplayPath(request.path), {}, {}, "pixelsPerUnit", "expected a number above 0"});
        pixelsPerUnit = kDefaultPixelsPerUnit;
    }
    SpriteSheet::Sprites sprites;
    for (const auto& [name, entry] : (*json)["sprites"].items()) {
        if (auto sprite = ReadSheetSprite(entry, "sprites." + name, texture, pixelsPerUnit, request)) {
            sprites.emplace(name, std::move(sprite));
        }
    }
    return std::make_shared<SpriteSheet>(texture, pixelsPerUnit, std::move(sprites));
}

// A named sprite comes from the sheet beside the picture, a plain path gives the whole picture.
// With a name the picture at request.path is not opened here: the sheet has its own texture, which
// may be another file.
std::shared_ptr<Asset> LoadSprite(AssetRequest& request, std::string& error) {
    if (request.path.ends_with(kSheetSuffix)) {
        error = "a sprite is named by its picture: \"" + PictureOfSheet(request.store, request.path) +
                (request.name.empty() ? std::string() : "#" + request.name) + "\"";
        return nullptr;
    }
    const std::size_t dot = request.path.rfind('.');
    const std::string sheetPath =
        (dot == std::string::npos ? request.path : request.path.substr(0, dot)) + std::string(kSheetSuffix);
    std::shared_ptr<const SpriteSheet> sheet;
    // Exists comes first because a picture without a sheet is normal; a failed Load would put an
    // error in the store's list.
    if (request.store.Exists(sheetPath)) {
        std::string reason;
        sheet = request.store.Load<const SpriteSheet>(sheetPath, &reason);
        // A broken sheet fails the plain picture too, as its pixels per unit are needed below.
        if (!sheet) {
            error = "its sprite sheet \"" + sheetPath + "\" does not load: " + reason;
            return nullptr;
        }
    }
    if (!request.name.empty()) {
        if (!sheet) {
            error = "no sprite sheet \"" + sheetPath + "\" beside the picture";
            return nullptr;
        }
        std::shared_ptr<Sprite> sprite = sheet->Find(request.name);
        if (!sprite) {
            error = "no sprite \"" + request.name + "\" in \"" + sheetPath + "\"";
        }
        return sprite;
    }
    std::string reason;
    std::shared_ptr<const Texture> texture = request.store.Load<const Texture>(request.path, &reason);
    if (!texture) {
        error = reason;
        return nullptr;
    }
    // The sheet's scale is used here so that the whole picture and its named sprites agree in
    // size.
    return Sprite::FromTexture(std::move(texture), sheet ? sheet->PixelsPerUnit() : kDefaultPixelsPerUnit);
}

// ---- materials ----

std::shared_ptr<Asset> LoadMaterial(AssetRequest& request, std::string& error) {
    const std::optional<Json> json = ReadJson(request, error);
    if (!json) {
        return nullptr;
    }
    if (!json->is_object()) {
        error = "a material is {\"texture\": path, \"vectors\": {...}, \"colors\": {...}}";
        return nullptr;
    }
    OnlyMembers(*json, {"texture", "vectors", "colors"}, request);
    auto material = std::make_shared<Material>();
    if (json->contains("texture")) {
        std::shared_ptr<const Texture> texture;
        if (Read((*json)["texture"], "texture", texture, request)) {
            material->SetMainTexture(std::move(texture));
        }
    }
    // Reads one group of named values. `value` does two jobs: its type tells Read what to expect,
    // and each entry starts from a fresh copy, so nothing carries over from the one before. An
    // entry that does not fit is reported under its group and name, such as "vectors.tint", and
    // skipped; the others are still set.
    const auto readAll = [&](const char* group, auto set, auto value) {
        if (!json->contains(group)) {
            return;
        }
        const Json& members = (*json)[group];
        if (!members.is_object()) {
            request.problems.push_back(
                {request.store.DisplayPath(request.path),
                 {},
                 {},
                 group,
                 "expected {name: [numbers], ...}, got " + JsonFieldReader::Describe(members)});
            return;
        }
        for (const auto& [name, numbers] : members.items()) {
            auto read = value;
            if (Read(numbers, std::string(group) + "." + name, read, request)) {
                set(name, read);
            }
        }
    };
    readAll(
        "vectors", [&](const std::string& name, Vector4 v) { material->SetVector(name, v); }, Vector4{});
    readAll(
        "colors", [&](const std::string& name, Color c) { material->SetColor(name, c); }, Color{});
    return material;
}

// ---- templates and assets ----

std::shared_ptr<Asset> LoadTemplate(AssetRequest& request, std::string& error) {
    const std::optional<Json> json = ReadJson(request, error);
    if (!json) {
        return nullptr;
    }
    // One object because SceneTemplate is given one root. The tests run left to right: `[]` on a
    // const Json needs the member to be there, which contains has just shown.
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array() ||
        (*json)["objects"].size() != 1) {
        error = "a template document has exactly one top-level object";
        return nullptr;
    }
    World& world = request.store.GetWorld();
    SceneBuilder builder(world, request.store);
    SceneBuild build = builder.Build(*json, request.store.DisplayPath(request.path), false);
    for (ContentError& problem : build.errors) {
        request.problems.push_back(std::move(problem));
    }
    SceneObject* root = build.roots.empty() ? nullptr : build.roots.front().Get();
    if (root == nullptr) {
        error = "its object was not built";
        return nullptr;
    }
    // The store keeps the template until the world ends, so its object has to outlive scene
    // changes; otherwise the stored handle would name an object that is gone.
    world.KeepAcrossScenes(*root);
    const Json& top = (*json)["objects"][0];
    // Copies are active unless the document says "active": false; a missing or non-boolean value
    // counts as true. Testing is_boolean first keeps get<bool> from throwing.
    const bool activeCopies =
        !top.contains("active") || !top["active"].is_boolean() || top["active"].get<bool>();
    return std::make_shared<SceneTemplate>(Handle<SceneObject>(*root), activeCopies);
}

std::shared_ptr<Asset> LoadAssetFile(AssetRequest& request, std::string& error) {
    const std::optional<Json> json = ReadJson(request, error);
    if (!json) {
        return nullptr;
    }
    if (!json->is_object() || !json->contains("type") || !(*json)["type"].is_string()) {
        error = "an asset file is {\"type\": name, \"fields\": {...}}";
        return nullptr;
    }
    OnlyMembers(*json, {"type", "fields"}, request);
    const std::string& typeName = (*json)["type"].get_ref<const std::string&>();
    const RecordInfo* record = TypeRegistry::Instance().FindRecord(typeName);
    if (record == nullptr || !record->IsAsset()) {
        error = record == nullptr ? "unknown asset type \"" + typeName + "\""
                                  : "the record type \"" + typeName + "\" is not an asset";
        return nullptr;
    }
    // The fields are written through made.record and the caller gets made.asset. Without "fields"
    // the asset is returned as created; fields that do not fit become problems and the asset is
    // still returned.
    RecordInfo::NewAsset made = record->CreateAsset();
    if (json->contains("fields")) {
        const FieldReadContext context = ContextOf(request);
        JsonFieldReader::ReadRecordMembers((*json)["fields"], {}, made.record, *record, context);
    }
    return made.asset;
}

}  // namespace

// ---- registration ----

void RegisterBuiltInLoaders() {
    // Each new AssetStore calls this, but the kinds are one list for the program; the static makes
    // the lambda run once, so a second world does not get "registered twice" errors.
    static const bool registered = [] {
        AssetStore::RegisterLoader<Texture>("Texture", {".png", ".jpg", ".jpeg"}, LoadTexture);
        // No suffix: a Sprite is made when that type is asked for, while ".png" by file alone
        // gives a Texture.
        AssetStore::RegisterLoader<Sprite>("Sprite", {}, LoadSprite);
        AssetStore::RegisterLoader<SpriteSheet>("SpriteSheet", {std::string(kSheetSuffix)}, LoadSpriteSheet);
        AssetStore::RegisterLoader<TextAsset>("Text", {".txt", ".tsv"}, LoadText);
        AssetStore::RegisterLoader<Material>("Material", {".material.json"}, LoadMaterial);
        AssetStore::RegisterLoader<SceneTemplate>("Template", {".template.json"}, LoadTemplate);
        // Being registered for Asset itself makes this the loader KindForType picks for asset
        // records without a kind of their own. As a suffix ".json" is shorter than
        // ".material.json" and the like, so those files go to their own loaders.
        AssetStore::RegisterLoader<Asset>("Asset file", {".json"}, LoadAssetFile);
        return true;
    }();
    (void)registered;
}

}  // namespace Engine
