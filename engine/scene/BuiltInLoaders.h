#pragma once

namespace Engine {

// Registers the engine's own kinds of assets with the asset store (once; later calls do nothing):
//   Texture      ".png", ".jpg", ".jpeg"   a decoded picture
//   Sprite       (by field type)           "ui.png": the whole picture; "ui.png#play": a sprite of
//                                          the sheet "ui.sprites.json" beside it
//   SpriteSheet  ".sprites.json"           the named sprites of a picture
//   Text         ".txt", ".tsv"            a TextAsset with the UTF-8 text
//   Material     ".material.json"          a main texture, vectors and colours
//   Template     ".template.json"          a SceneTemplate
//   Asset file   ".json"                   any registered record type that is an asset (event
//                                          channels, settings records): {"type": ..., "fields": ...}
void RegisterBuiltInLoaders();

}  // namespace Engine
