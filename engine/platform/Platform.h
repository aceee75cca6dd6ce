#pragma once

#include <memory>
#include <string_view>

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
// stand-ins of the platform SDKs the game talks to (ad mediation, social/analytics, push,
// attribution, URLs). Whoever creates a world installs its back end (InstallBackEnd: the program
// its platform's, the test world the suite's), whose parts are made on first use; a program or a
// test replaces single parts with the setters.
class Platform final : public System {
public:
    // What a back end supplies: every part.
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

    // Installs the world's back end: the factory makes the parts together when one is first asked
    // for, and again when a part set back to nullptr is asked for. It is kept beside the service,
    // so installing it makes no service.
    static void InstallBackEnd(World& world, BackEndFactory factory);

    explicit Platform(World& world);
    ~Platform() override;
    static Platform& Of(World& world);

    DeviceFacts& Facts();
    ObjectBridge& Bridge();
    AdMediationSdk& Ads();
    SocialSdk& Social();
    // The push-messaging client, the install-attribution SDK and the URL opener.
    PushClient& Push();
    AttributionSdk& Attribution();
    UrlOpener& Urls();
    // A part that nothing set and no installed back end makes is a std::logic_error naming it.
    // nullptr puts the installed back end's part back. A part replaced takes its subscribers with it.
    void SetFacts(std::unique_ptr<DeviceFacts> facts);
    void SetBridge(std::unique_ptr<ObjectBridge> bridge);
    void SetAds(std::unique_ptr<AdMediationSdk> ads);
    void SetSocial(std::unique_ptr<SocialSdk> social);
    void SetPush(std::unique_ptr<PushClient> push);
    void SetAttribution(std::unique_ptr<AttributionSdk> attribution);
    void SetUrls(std::unique_ptr<UrlOpener> urls);

private:
    // The part, made by the installed back end when it is missing.
    template <class Part>
    Part& Made(std::unique_ptr<Part>& part, std::string_view name, std::string_view setter);
    // Fills the parts that are missing from the installed back end.
    void MakeMissing();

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
