#pragma once

#include "game/ads/AdCallback.h"
#include "game/screens/ButtonBase.h"

namespace UI::Detail {

// What the skip-level and the rewarded-coins buttons share: each trades a rewarded video for its
// benefit and is interactable exactly while the ad orchestration has a video ready (it registers
// for the ready flag's changes at start and unregisters when destroyed). A press shows the video
// and disables the button until the next video is ready; the outcome goes to the subclass.
//
// In debug mode a press gives the benefit at once, without a video, and the button stays usable.
// Without a game application (a level scene opened on its own) debug mode is off; without the ad
// orchestration the button is enabled and a press outside debug mode does nothing.
class RewardedVideoButton : public ButtonBase {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    void OnRewardedVideoStatusChanged();

    bool HasRegisteredRewardLoaded() const { return hasRegisteredRewardLoaded; }

protected:
    void OnStart() override;
    void OnDestroying() override;
    void OnSubmit() override;

    // The benefit of a press in debug mode.
    virtual void GiveWithoutVideo() = 0;
    // Where the outcome of a video goes (a handler of this component, held weakly).
    virtual Kavora::AdCallback<bool> OutcomeCallback() = 0;

    static bool IsDebugMode();

private:
    bool hasRegisteredRewardLoaded = false;
};

}  // namespace UI::Detail
