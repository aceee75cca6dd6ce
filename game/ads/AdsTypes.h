#pragma once

#include "engine/core/CoreFwd.h"

// Registers the ad components (mediation, its set-up, the native ad panel, cross-promotion).
void RegisterAdsTypes(Engine::TypeRegistry& registry);
