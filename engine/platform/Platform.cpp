/*
 * Hands out one world's platform parts, made on first use. A getter that finds its part empty
 * calls MakeDefaults, which fills the other empty parts in the same pass, so one factory call
 * serves them together and a part installed earlier by a setter stays. A returned reference lasts
 * until that part is replaced or the Platform is destroyed.
 */
#include "engine/platform/Platform.h"

#include "engine/core/World.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/ScriptedAdMediation.h"
#include "engine/platform/ScriptedAttributionSdk.h"
#include "engine/platform/ScriptedDeviceFacts.h"
#include "engine/platform/ScriptedObjectBridge.h"
#include "engine/platform/ScriptedPushClient.h"
#include "engine/platform/ScriptedSocialSdk.h"

namespace Engine {
namespace {

// A function-local static is ready even when a static initialiser in another translation unit
// registers first.
Platform::BackEndFactory& DefaultFactory() {
    static Platform::BackEndFactory factory = nullptr;
    return factory;
}

}  // namespace

Platform::Platform(World& world) : world_(&world) {}

// The bridge goes first: it may still be running steps on its UI thread.
Platform::~Platform() {
    // Left alone, members die in reverse order of declaration, so urls_, attribution_, push_,
    // social_ and ads_ would be gone before bridge_.
    bridge_.reset();
}

Platform& Platform::Of(World& world) {
    return world.SystemOf<Platform>();
}

DeviceFacts& Platform::Facts() {
    if (!facts_) {
        MakeDefaults();
    }
    return *facts_;
}

ObjectBridge& Platform::Bridge() {
    if (!bridge_) {
        MakeDefaults();
    }
    return *bridge_;
}

AdMediationSdk& Platform::Ads() {
    if (!ads_) {
        MakeDefaults();
    }
    return *ads_;
}

SocialSdk& Platform::Social() {
    if (!social_) {
        MakeDefaults();
    }
    return *social_;
}

PushClient& Platform::Push() {
    if (!push_) {
        MakeDefaults();
    }
    return *push_;
}

AttributionSdk& Platform::Attribution() {
    if (!attribution_) {
        MakeDefaults();
    }
    return *attribution_;
}

UrlOpener& Platform::Urls() {
    if (!urls_) {
        MakeDefaults();
    }
    return *urls_;
}

// Destroys the old part at once. After nullptr the slot stays empty until some getter that finds
// its own part empty runs MakeDefaults.
void Platform::SetFacts(std::unique_ptr<DeviceFacts> facts) {
    facts_ = std::move(facts);
}

void Platform::SetBridge(std::unique_ptr<ObjectBridge> bridge) {
    bridge_ = std::move(bridge);
}

void Platform::SetAds(std::unique_ptr<AdMediationSdk> ads) {
    ads_ = std::move(ads);
}

void Platform::SetSocial(std::unique_ptr<SocialSdk> social) {
    social_ = std::move(social);
}

void Platform::SetPush(std::unique_ptr<PushClient> push) {
    push_ = std::move(push);
}

void Platform::SetAttribution(std::unique_ptr<AttributionSdk> attribution) {
    attribution_ = std::move(attribution);
}

void Platform::SetUrls(std::unique_ptr<UrlOpener> urls) {
    urls_ = std::move(urls);
}

void Platform::RegisterDefaultBackEnd(BackEndFactory factory) {
    DefaultFactory() = factory;
}

void Platform::MakeDefaults() {
    BackEnd made;
    // With no factory, made stays empty and the doubles below step in. A later refill builds a
    // whole set again; the parts not needed are destroyed with made.
    if (const BackEndFactory factory = DefaultFactory()) {
        made = factory(*world_);
    }
    if (!facts_) {
        facts_ = made.facts ? std::move(made.facts) : std::make_unique<ScriptedDeviceFacts>();
    }
    if (!bridge_) {
        bridge_ = made.bridge ? std::move(made.bridge) : std::make_unique<ScriptedObjectBridge>();
    }
    if (!ads_) {
        // This double takes the world's main-thread queue, which its base class needs.
        ads_ = made.ads ? std::move(made.ads) : std::make_unique<ScriptedAdMediation>(world_->MainThread());
    }
    if (!social_) {
        social_ = made.social ? std::move(made.social) : std::make_unique<ScriptedSocialSdk>();
    }
    if (!push_) {
        push_ = made.push ? std::move(made.push) : std::make_unique<ScriptedPushClient>();
    }
    if (!attribution_) {
        attribution_ =
            made.attribution ? std::move(made.attribution) : std::make_unique<ScriptedAttributionSdk>();
    }
    if (!urls_) {
        urls_ = made.urls ? std::move(made.urls) : std::make_unique<RecordingUrlOpener>();
    }
}

}  // namespace Engine
