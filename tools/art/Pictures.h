#pragma once

#include "Kit.h"
#include "TextShape.h"

namespace ArtKit {

void MakeUiPictures(Kit& kit);
void MakeObjectPictures(Kit& kit);
void MakeLevelPictures(Kit& kit);
void MakeSplashPictures(Kit& kit, const TextShape& font);
void MakeSounds(Kit& kit);
// The pictures and cues of the tap and timing levels.
void MakeTapPictures(Kit& kit);
void MakeTapSounds(Kit& kit);
// After the level pictures: the store shows small copies of their backgrounds.
void MakeStorePictures(Kit& kit);

}  // namespace ArtKit
