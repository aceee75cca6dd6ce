#pragma once

#include <memory>

#include "engine/core/CoreFwd.h"
#include "engine/core/System.h"
#include "engine/platform/AdMediationSdk.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/ObjectBridge.h"
#include "engine/platform/PushClient.h"
#include "engine/platform/SocialSdk.h"
#include "engine/platform/UrlOpener.h"

namespace Engine {

// The world's current platform implementations: the device facts, the object bridge and the
// stand-ins of the platform SDKs the game talks to (ad mediation, social/analytics). A world
// starts with those of the default back end, made on first use: the one a platform library
// registers when the program is linked with it (the desktop stand-ins), else the scripted test
// doubles (engine tests). A program or a test installs others with the setters.
class Platform final : public System {
public:
    // What a back end supplies; a part left empty is taken from the scripted doubles.
    struct BackEnd {
        std::unique_ptr<DeviceFacts> facts;
        std::unique_ptr<ObjectBridge> bridge;
        std::unique_ptr<AdMediationSdk> ads;
        std::unique_ptr<SocialSdk> social;
        std::unique_ptr<PushClient> push;
        std::unique_ptr<AttributionSdk> attribution;
        std::unique_ptr<UrlOpener> urls;
    };
    using BackEndFactory = BackEnd (*)(World& world);

    explicit Platform(World& world);
    ~Platform() override;
    static Platform& Of(World& world);

    DeviceFacts& Facts();
    ObjectBridge& Bridge();
    AdMediationSdk& Ads();
    SocialSdk& Social();
    // The push-messaging client, the install-attribution SDK and the URL opener; without a back
    // end, the scripted doubles and the recording URL opener.
    PushClient& Push();
    AttributionSdk& Attribution();
    UrlOpener& Urls();
    // nullptr puts the default back end's part back. A part replaced takes its subscribers with it.
    void SetFacts(std::unique_ptr<DeviceFacts> facts);
    void SetBridge(std::unique_ptr<ObjectBridge> bridge);
    void SetAds(std::unique_ptr<AdMediationSdk> ads);
    void SetSocial(std::unique_ptr<SocialSdk> social);
    void SetPush(std::unique_ptr<PushClient> push);
    void SetAttribution(std::unique_ptr<AttributionSdk> attribution);
    void SetUrls(std::unique_ptr<UrlOpener> urls);

    // Registered once, before any world asks for its platform (from a static initialiser of the
    // platform library); the latest registration wins.
    static void RegisterDefaultBackEnd(BackEndFactory factory);

private:
    // Fills the parts that are missing from the default back end.
    void MakeDefaults();

    World* world_;
    std::unique_ptr<DeviceFacts> facts_;
    std::unique_ptr<ObjectBridge> bridge_;
    std::unique_ptr<AdMediationSdk> ads_;
    std::unique_ptr<SocialSdk> social_;
    std::unique_ptr<PushClient> push_;
    std::unique_ptr<AttributionSdk> attribution_;
    std::unique_ptr<UrlOpener> urls_;
};

}  // namespace Engine
