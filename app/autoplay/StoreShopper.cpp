/*
 * Settles whether a purchase is possible before any touch, then works the store purely through
 * taps and reads the outcome back from game state. Shop picks the item and the store button, opens
 * the store, lets a video add coins if one can be pressed, taps the item and closes the store.
 * Coins and the unlockables manager tell it what a tap achieved, since a tap itself returns no
 * result. Objects can vanish while a task is suspended, so the waits hold handles and end when the
 * object they watch is gone.
 */
#include "app/autoplay/StoreShopper.h"

#include <functional>
#include <string>
#include <utility>

#include "app/autoplay/Controls.h"
#include "app/autoplay/Finger.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "engine/storage/Settings.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/meta/EquipableDataBase.h"
#include "game/meta/UnlockablesManager.h"
#include "game/screens/ActionButton.h"
#include "game/screens/rewarded/RewardedCoinsButton.h"
#include "game/screens/store/StoreButton.h"
#include "game/screens/store/ToggleEquipmentButton.h"

namespace Autoplay {
namespace {

using Engine::Handle;
using Engine::Task;

// Reads the saved balance afresh on each call, so it needs no wallet component in the scene, and
// the video wait can notice a payment by calling it again.
std::int32_t Coins(Engine::World& world) {
    return world.GetSettings().GetInt(Economy::PlayerWallet::COINS_ID);
}

// The button of the cheapest item not owned yet, when the wallet can pay for it.
Handle<UI::ToggleEquipmentButton> AffordableItem(Engine::World& world) {
    const auto* manager = world.FindComponent<MetaGame::UnlockablesManager>(true);
    if (manager == nullptr) {
        return nullptr;
    }
    UI::ToggleEquipmentButton* cheapest = nullptr;
    for (UI::ToggleEquipmentButton* button : world.FindComponents<UI::ToggleEquipmentButton>(true)) {
        // Buttons without item data are passed over, which keeps the price comparisons from
        // dereferencing null. The strict comparison lets the first button found win a tie: with
        // 300 already owned and two items at 500, the first 500 is kept.
        if (button->itemData && !manager->IsUnlocked(button->itemId) &&
            (cheapest == nullptr || button->itemData->Price() < cheapest->itemData->Price())) {
            cheapest = button;
        }
    }
    // The balance may equal the price: 500 coins buy an item at 500, while 499 give an empty
    // handle and no visit.
    return cheapest != nullptr && cheapest->itemData->Price() <= Coins(world) ? cheapest : nullptr;
}

// The store's close control: the button whose calls end with the store button's CloseStore.
Handle<UI::ButtonBase> CloseControl(const Engine::World& world) {
    for (UI::ActionButton* button : world.FindComponents<UI::ActionButton>()) {
        for (const Engine::PersistentCall& call : button->OnSubmitted.calls) {
            if (call.method == "CloseStore" && Controls::Pressable(*button)) {
                return Handle<UI::ButtonBase>(button);
            }
        }
    }
    return nullptr;
}

// Runs frames until `done` holds or `frames` have passed, closing an ad that has played.
Task WaitFrames(Engine::World& world, std::function<bool()> done, int frames) {
    // The condition is tested before each frame, so one that already holds costs no frame. Running
    // out of frames returns in the same way as success, so a caller that cares must test the
    // condition again.
    for (int frame = 0; frame < frames && !done(); ++frame) {
        Controls::CloseFinishedAd(world);
        co_await Engine::NextFrame();
    }
}

}  // namespace

Task StoreShopper::Shop(Finger& finger, Engine::World& world, std::function<void(const std::string&)> print) {
    const Handle<UI::ToggleEquipmentButton> item = AffordableItem(world);
    const Handle<UI::StoreButton> store = world.FindComponent<UI::StoreButton>();
    if (!item || !store || !Controls::Pressable(*store)) {
        co_return;
    }
    // Copied before the first tap, because the result is checked and printed after several waits,
    // when the button may no longer exist.
    const std::string id = item->itemId;
    const std::int32_t price = item->itemData->Price();
    co_await finger.TapButton(Handle<UI::ButtonBase>(store.Get()));
    const auto shown = [item] { return !item || Controls::Pressable(*item); };
    co_await WaitFrames(world, shown, kShowFrames);
    if (!item || !Controls::Pressable(*item)) {
        Engine::Log::Error("autoplay: the store did not open", world.ActiveSceneName());
        co_return;
    }

    // A look at the store first: its controls set themselves up in the frame after it opens.
    co_await Engine::DelayRealtime(Finger::kLookTime);
    const Handle<UI::RewardedCoinsButton> video = world.FindComponent<UI::RewardedCoinsButton>();
    if (video && Controls::Pressable(*video)) {
        const std::int32_t before = Coins(world);
        co_await finger.TapButton(Handle<UI::ButtonBase>(video.Get()));
        // A video that pays nothing must not use up the whole wait, so a vanished or pressable
        // button ends it too. Running out of frames is no error here: the wallet covered the price
        // before the video.
        const auto paidOrOver = [&world, before, video] {
            return Coins(world) > before || !video || Controls::Pressable(*video);
        };
        co_await WaitFrames(world, paidOrOver, kVideoFrames);
    }

    co_await finger.TapButton(Handle<UI::ButtonBase>(item.Get()));
    // Ownership decides success, not the tap. The store is closed in either case, so a failed
    // purchase does not leave it open over the level.
    const auto* manager = world.FindComponent<MetaGame::UnlockablesManager>(true);
    if (manager != nullptr && manager->IsUnlocked(id)) {
        print("bought " + id + " " + std::to_string(price) + " coins");
    } else {
        Engine::Log::Error("autoplay: the store did not sell " + id, world.ActiveSceneName());
    }
    if (const Handle<UI::ButtonBase> close = CloseControl(world)) {
        co_await finger.TapButton(close);
    } else {
        Engine::Log::Error("autoplay: the store has no close control to press", world.ActiveSceneName());
    }
}

}  // namespace Autoplay
