#pragma once

// Forward declarations of the scene module's types, for headers that only name them.

namespace Engine {

struct AssetRequest;
class AssetStore;
class DocumentIndex;
class TextAsset;

}  // namespace Engine
