/*
 * Opens the app's store page on a press, then runs the actions attached to the button from
 * outside. The address is a template whose placeholder is filled with the package id from the
 * build.
 */
#include "game/screens/RateUsButton.h"

#include "engine/core/AppIdentity.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/platform/Platform.h"

#ifndef PP_STORE_WEB_HOST
#error "The build defines PP_STORE_WEB_HOST for this file."
#endif

namespace UI {
namespace {

constexpr std::string_view kPlaceholder = "{0}";

}  // namespace

void RateUsButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<RateUsButton, ActionButton>("RateUsButton");
}

const std::string RateUsButton::AndroidRatingURL = "http://" PP_STORE_WEB_HOST "/store/apps/details?id={0}";

std::string RateUsButton::RatingUrlFor(std::string_view packageId) {
    std::string url = AndroidRatingURL;
    // Only the first placeholder is replaced: an id of com.example.game makes the address end in
    // "id=com.example.game".
    if (const auto at = url.find(kPlaceholder); at != std::string::npos) {
        url.replace(at, kPlaceholder.size(), packageId);
    }
    return url;
}

void RateUsButton::OnSubmit() {
    Engine::Platform::Of(GetWorld()).Urls().Open(RatingUrlFor(Engine::AppIdentity::FromBuild().packageId));
    ActionButton::OnSubmit();
}

}  // namespace UI
