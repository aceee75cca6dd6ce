#pragma once

// Forward declarations of the platform module's types, for headers that only name them.

namespace Engine {

struct AdError;
struct AdImpressionData;
class AdMediationSdk;
class AdScreen;
class PushClient;
struct PushMessage;

}  // namespace Engine
