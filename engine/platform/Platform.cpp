#include "engine/platform/Platform.h"

#include <stdexcept>
#include <string>

#include "engine/core/World.h"

namespace Engine {
namespace {

// A world's installed back end, kept apart from the Platform service.
struct InstalledBackEnd {
    Platform::BackEndFactory factory = nullptr;
};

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

void Platform::InstallBackEnd(World& world, BackEndFactory factory) {
    world.PlainSingleton<InstalledBackEnd>().factory = factory;
}

template <class Part>
Part& Platform::Made(std::unique_ptr<Part>& part, std::string_view name, std::string_view setter) {
    if (!part) {
        MakeMissing();
    }
    if (!part) {
        throw std::logic_error("Platform: this world has no " + std::string(name) +
                               ": install a back end where the world is made (Platform::InstallBackEnd; "
                               "the desktop one is Desktop::DesktopBackEnd, the tests' the test world's) "
                               "or set the part (Platform::" +
                               std::string(setter) + ")");
    }
    return *part;
}

DeviceFacts& Platform::Facts() {
    return Made(facts_, "device facts", "SetFacts");
}

ObjectBridge& Platform::Bridge() {
    return Made(bridge_, "object bridge", "SetBridge");
}

AdMediationSdk& Platform::Ads() {
    return Made(ads_, "ad mediation SDK", "SetAds");
}

SocialSdk& Platform::Social() {
    return Made(social_, "social SDK", "SetSocial");
}

PushClient& Platform::Push() {
    return Made(push_, "push client", "SetPush");
}

AttributionSdk& Platform::Attribution() {
    return Made(attribution_, "attribution SDK", "SetAttribution");
}

UrlOpener& Platform::Urls() {
    return Made(urls_, "URL opener", "SetUrls");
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

void Platform::MakeMissing() {
    const BackEndFactory factory = world_->PlainSingleton<InstalledBackEnd>().factory;
    if (factory == nullptr) {
        return;
    }
    BackEnd made = factory(*world_);
    if (!facts_) {
        facts_ = std::move(made.facts);
    }
    if (!bridge_) {
        bridge_ = std::move(made.bridge);
    }
    if (!ads_) {
        ads_ = std::move(made.ads);
    }
    if (!social_) {
        social_ = std::move(made.social);
    }
    if (!push_) {
        push_ = std::move(made.push);
    }
    if (!attribution_) {
        attribution_ = std::move(made.attribution);
    }
    if (!urls_) {
        urls_ = std::move(made.urls);
    }
}

}  // namespace Engine
