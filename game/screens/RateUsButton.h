#pragma once

#include <string>
#include <string_view>

#include "game/screens/ActionButton.h"

namespace UI {

// Opens this application's page in the store's web site, then runs the button's own submission.
class RateUsButton : public ActionButton {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // The store's web host (a build setting) followed by the page of one application; {0} is the
    // package identifier.
    static const std::string AndroidRatingURL;

    // AndroidRatingURL for a package identifier.
    static std::string RatingUrlFor(std::string_view packageId);

protected:
    void OnSubmit() override;
};

}  // namespace UI
