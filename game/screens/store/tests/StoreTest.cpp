// Tests of the store: the catalogue with what is owned and worn, the item buttons and their
// panels, the default-background button, the background that shows the worn item, and the button
// that opens the store.
//
// Sections:
//   the rig          a level with its own managers, a backdrop, the store's buttons and its opener
//   buying, wearing  a purchase, taking off, the default background, what cannot be done
//   stored flags     a relaunch, a worn flag without the owned flag
//   the panels       the four states, a balance change alone, an unknown item
//   the store button hidden by a touch elsewhere, time stopped while the store is open

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/time/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiElement.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/level-flow/installers/EconomyInstaller.h"
#include "game/level-flow/installers/MetaGameInstaller.h"
#include "game/level-flow/sequencer/Sequencer.h"
#include "game/level-flow/sequencer/ToggleObjectsStep.h"
#include "game/meta/BackgroundManager.h"
#include "game/meta/EquipableDataBackground.h"
#include "game/meta/UnlockablesManager.h"
#include "game/screens/store/StoreButton.h"
#include "game/screens/store/ToggleEquipmentButton.h"
#include "game/screens/store/UnequipSkinButton.h"

namespace {

using MetaGame::UnlockablesManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kAbsent = -1;  // what the settings answer for a key never stored

// ---- the rig ----

std::shared_ptr<MetaGame::EquipableDataBackground> Background(const std::string& id, std::int32_t price) {
    auto item = std::make_shared<MetaGame::EquipableDataBackground>();
    item->uniqueID = id;
    item->itemPrice = price;
    item->itemName = id + " name";
    item->itemSprite = std::make_shared<Engine::Sprite>();
    item->background = std::make_shared<Engine::Sprite>();
    return item;
}

// A level scene with its own wallet and catalogue (so that loading it again is a relaunch on the
// same settings): a backdrop with its own picture, and the store (inactive until opened) with a
// button per item, one for an item the catalogue does not have ("sofa"), and the default
// background; the store button opens it through a sequence.
class StoreRig {
public:
    struct Item {
        UI::ToggleEquipmentButton* button = nullptr;
        Engine::SceneObject* panels[4] = {};  // equipped, unlocked, available, locked
        Engine::TextLabel* prices[2] = {};
    };

    explicit StoreRig(std::int32_t coins = 0, bool hideOnPressed = true) : test(1.0 / 60.0) {
        Engine::Input::Of(World()).SetScreenSize({1080, 1920});
        World().GetSettings().SetInt(Economy::PlayerWallet::COINS_ID, coins);
        World().RegisterScene("Level", [this, hideOnPressed](Engine::World& w) { Build(w, hideOnPressed); });
        Relaunch();
    }

    void Relaunch() {
        World().LoadSceneNow("Level");
        test.Step();
    }

    Engine::World& World() { return test.GetWorld(); }
    Engine::Settings& Settings() { return World().GetSettings(); }
    int Stored(const std::string& key) { return Settings().GetInt(key, kAbsent); }
    std::int32_t Coins() const { return wallet->Coins; }
    const std::shared_ptr<const Engine::Sprite>& Shown() const { return backdrop->sprite; }

    // A press reaches the button only while it is interactable, as a player's does.
    static void Press(UI::ButtonBase& button) { button.OnPointerClick(Engine::PointerEventData{}); }

    // The one panel shown, or "mixed" when not exactly one is.
    static std::string Panel(const Item& item) {
        static const char* const kNames[] = {"equipped", "unlocked", "available", "locked"};
        std::string shown = "none";
        int count = 0;
        for (int i = 0; i < 4; ++i) {
            if (item.panels[i]->ActiveSelf()) {
                shown = kNames[i];
                ++count;
            }
        }
        return count <= 1 ? shown : "mixed";
    }

    Engine::Testing::TestWorld test;
    const std::shared_ptr<MetaGame::EquipableDataBackground> meadow = Background("meadow", 300);
    const std::shared_ptr<MetaGame::EquipableDataBackground> night = Background("night", 900);
    const std::shared_ptr<const Engine::Sprite> ownPicture = std::make_shared<Engine::Sprite>();
    Economy::PlayerWallet* wallet = nullptr;
    UnlockablesManager* manager = nullptr;
    Engine::SpriteRenderer* backdrop = nullptr;
    Item items[2];  // meadow, night
    Item unknown;
    UI::UnequipSkinButton* defaultButton = nullptr;
    Engine::SceneObject* marker = nullptr;
    UI::StoreButton* storeButton = nullptr;
    Engine::SceneObject* store = nullptr;

private:
    void Build(Engine::World& w, bool hideOnPressed) {
        Engine::SceneObject& run = w.CreateObject("Run");
        wallet = &run.AddComponent<Economy::PlayerWallet>();
        run.AddComponent<EconomyInstaller>().playerWallet = *wallet;
        manager = &run.AddComponent<UnlockablesManager>();
        manager->equipables = {meadow, night};
        run.AddComponent<MetaGameInstaller>().unlockablesManager = *manager;

        Engine::SceneObject& backdropObject = w.CreateObject("Backdrop");
        backdrop = &backdropObject.AddComponent<Engine::SpriteRenderer>();
        backdrop->sprite = ownPicture;
        backdropObject.AddComponent<MetaGame::BackgroundManager>();

        Engine::SceneObject& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        store = &w.CreateObject("Store", &canvas.GetTransform());
        store->SetActive(false);
        items[0] = ItemButton(w, "meadow");
        items[1] = ItemButton(w, "night");
        unknown = ItemButton(w, "sofa");
        Engine::SceneObject& defaultObject = w.CreateObject("Default", &store->GetTransform());
        marker = &w.CreateObject("Marker", &defaultObject.GetTransform());
        defaultButton = &defaultObject.AddComponent<UI::UnequipSkinButton>();
        defaultButton->equippedPanel = *marker;

        Engine::SceneObject& opener = w.CreateObject("Store Button", &canvas.GetTransform());
        auto& element = opener.AddComponent<Engine::UiElement>();
        element.anchoredPosition = {0, -700};
        element.sizeDelta = {300, 150};
        opener.AddComponent<Engine::Image>();
        storeButton = &opener.AddComponent<UI::StoreButton>();
        storeButton->hideOnPressed = hideOnPressed;
        Engine::SceneObject& sequence = w.CreateObject("Open Store");
        auto& show = w.CreateObject("Show", &sequence.GetTransform())
                         .AddComponent<Quorvel::Sequences::Detail::ToggleObjectsStep>();
        show.objectsToEnable = {*store};
        auto& sequencer = sequence.AddComponent<Quorvel::Sequences::Detail::Sequencer>();
        sequencer.steps = {show};
        storeButton->secuencer = sequencer;
    }

    // Every panel starts shown, so that a button that never sets itself up is plain to see.
    Item ItemButton(Engine::World& w, const std::string& id) {
        Item made;
        Engine::SceneObject& object =
            w.CreateObject(id == "sofa" ? "Unknown" : "Item " + id, &store->GetTransform());
        const char* const names[] = {"Equipped", "Unlocked", "Available", "Locked"};
        for (int i = 0; i < 4; ++i) {
            made.panels[i] = &w.CreateObject(names[i], &object.GetTransform());
        }
        made.prices[0] = &made.panels[2]->AddComponent<Engine::TextLabel>();
        made.prices[1] = &made.panels[3]->AddComponent<Engine::TextLabel>();
        auto& picture = w.CreateObject("Picture", &object.GetTransform()).AddComponent<Engine::Image>();
        made.button = &object.AddComponent<UI::ToggleEquipmentButton>();
        made.button->itemId = id;
        made.button->itemDisplayImage = picture;
        made.button->equippedPanel = *made.panels[0];
        made.button->unlockedPanel = *made.panels[1];
        made.button->availablePanel = *made.panels[2];
        made.button->lockedPanel = *made.panels[3];
        made.button->priceText1 = *made.prices[0];
        made.button->priceText2 = *made.prices[1];
        return made;
    }
};

std::string OwnedKey(const std::string& id) {
    return UnlockablesManager::UnlockedKey(id);
}
std::string WornKey(const std::string& id) {
    return UnlockablesManager::EquipedKey(id);
}

// ---- buying, wearing ----

TEST(StoreTest, APurchaseSpendsOnceStoresTheOwnedFlagAndWearsTheItemInPlaceOfTheWornOne) {
    StoreRig rig(1500);
    EXPECT_EQ(WornKey("meadow"), "Equipable_Equiped_meadow");
    EXPECT_EQ(OwnedKey("meadow"), "Equipable_Unlocked_meadow");
    int changes = 0;
    std::vector<std::string> bought;
    rig.manager->OnEquipmentChanged.Subscribe([&changes] { ++changes; });
    rig.manager->OnItemUnlocked.Subscribe(
        [&bought](const MetaGame::EquipableDataBase& item) { bought.push_back(item.ID()); });
    EXPECT_EQ(rig.Shown(), rig.ownPicture);
    EXPECT_TRUE(rig.marker->ActiveSelf());

    StoreRig::Press(*rig.items[0].button);
    EXPECT_EQ(rig.Coins(), 1200);
    EXPECT_EQ(rig.Stored(OwnedKey("meadow")), 1);
    EXPECT_EQ(rig.Stored(WornKey("meadow")), 1);
    EXPECT_EQ(rig.Shown(), rig.meadow->background);
    EXPECT_EQ(StoreRig::Panel(rig.items[0]), "equipped");
    EXPECT_FALSE(rig.marker->ActiveSelf());

    StoreRig::Press(*rig.items[1].button);
    EXPECT_EQ(rig.Coins(), 300);
    EXPECT_EQ(rig.Stored(WornKey("meadow")), 0);  // stored as 0, not removed
    EXPECT_EQ(rig.Stored(WornKey("night")), 1);
    EXPECT_EQ(rig.Shown(), rig.night->background);
    EXPECT_EQ(StoreRig::Panel(rig.items[0]), "unlocked");
    EXPECT_EQ(StoreRig::Panel(rig.items[1]), "equipped");
    EXPECT_EQ(changes, 2);
    EXPECT_THAT(bought, ElementsAre("meadow", "night"));

    // Pressing the worn item takes it off: the scene's own picture returns; nothing is spent.
    StoreRig::Press(*rig.items[1].button);
    EXPECT_EQ(rig.Stored(WornKey("night")), 0);
    EXPECT_EQ(rig.Shown(), rig.ownPicture);
    EXPECT_EQ(StoreRig::Panel(rig.items[1]), "unlocked");
    EXPECT_TRUE(rig.marker->ActiveSelf());

    StoreRig::Press(*rig.items[0].button);  // owned: worn again for free
    EXPECT_EQ(rig.Shown(), rig.meadow->background);
    StoreRig::Press(*rig.defaultButton);
    EXPECT_EQ(rig.Shown(), rig.ownPicture);
    EXPECT_TRUE(rig.marker->ActiveSelf());
    StoreRig::Press(*rig.defaultButton);  // nothing worn: nothing to change
    EXPECT_EQ(rig.Coins(), 300);
    EXPECT_EQ(changes, 5);
    EXPECT_THAT(bought, ElementsAre("meadow", "night"));
}

TEST(StoreTest, WhatCannotBeDoneChangesNothingAndRaisesNothing) {
    StoreRig rig(100);
    int events = 0;
    rig.manager->OnEquipmentChanged.Subscribe([&events] { ++events; });
    rig.manager->OnItemUnlocked.Subscribe([&events](const MetaGame::EquipableDataBase&) { ++events; });

    StoreRig::Press(*rig.items[1].button);  // 900 coins: the wallet refuses
    rig.manager->Equip("night", true);      // not owned
    rig.manager->Equip(rig.manager->GetItemData("night"), true);
    rig.manager->Equip("sofa", true);  // no such item
    rig.manager->UnequipItemOfType<MetaGame::EquipableDataBackground>();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(rig.Coins(), 100);
    EXPECT_FALSE(rig.manager->IsUnlocked("night"));
    EXPECT_FALSE(rig.manager->IsEquiped("night"));
    EXPECT_EQ(rig.Stored(WornKey("night")), kAbsent);
    EXPECT_EQ(rig.Stored(OwnedKey("night")), kAbsent);
    EXPECT_EQ(rig.Shown(), rig.ownPicture);

    rig.test.ClearLogs();
    rig.manager->Unlock("sofa");
    EXPECT_TRUE(rig.test.Logged("intem to unlock not found"));
    EXPECT_EQ(rig.manager->GetItemData("sofa"), nullptr);
    EXPECT_EQ(events, 0);
}

// ---- stored flags ----

TEST(StoreTest, ARelaunchOnTheSameSettingsShowsTheSameBackgroundAndOwnedPanels) {
    StoreRig rig(1500);
    StoreRig::Press(*rig.items[1].button);
    StoreRig::Press(*rig.items[0].button);  // meadow worn, night owned

    rig.Relaunch();
    EXPECT_THAT(rig.manager->unlockedItems, ElementsAre(rig.meadow, rig.night));
    EXPECT_THAT(rig.manager->equipedItems, ElementsAre(rig.meadow));
    EXPECT_EQ(rig.Shown(), rig.meadow->background);
    EXPECT_EQ(StoreRig::Panel(rig.items[0]), "equipped");
    EXPECT_EQ(StoreRig::Panel(rig.items[1]), "unlocked");
    EXPECT_FALSE(rig.marker->ActiveSelf());
    EXPECT_EQ(rig.Coins(), 300);
}

TEST(StoreTest, AStoredWornFlagWithoutTheOwnedFlagIsWornButCannotBeTakenOff) {
    StoreRig rig;
    rig.Settings().SetInt(WornKey("night"), 1);
    rig.Relaunch();
    EXPECT_TRUE(rig.manager->IsEquiped("night"));
    EXPECT_FALSE(rig.manager->IsUnlocked("night"));
    EXPECT_EQ(rig.Shown(), rig.night->background);
    EXPECT_EQ(StoreRig::Panel(rig.items[1]), "locked");  // not owned, not affordable

    int changes = 0;
    rig.manager->OnEquipmentChanged.Subscribe([&changes] { ++changes; });
    rig.manager->Equip("night", false);
    StoreRig::Press(*rig.defaultButton);
    EXPECT_TRUE(rig.manager->IsEquiped("night"));
    EXPECT_EQ(rig.Stored(WornKey("night")), 1);
    EXPECT_EQ(changes, 0);
}

// ---- the panels ----

TEST(StoreTest, AnItemButtonShowsOnePanelForTheItemsState) {
    const struct {
        const char* name;
        bool owned;
        bool worn;
        std::int32_t coins;
        const char* panel;
    } cases[] = {
        {"owned and worn", true, true, 0, "equipped"},
        {"owned, not worn", true, false, 0, "unlocked"},
        {"not owned, coins enough", false, false, 300, "available"},
        {"not owned, one coin short", false, false, 299, "locked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRig rig(c.coins);
        rig.Settings().SetInt(OwnedKey("meadow"), c.owned ? 1 : 0);
        rig.Settings().SetInt(WornKey("meadow"), c.worn ? 1 : 0);
        rig.Relaunch();
        EXPECT_EQ(StoreRig::Panel(rig.items[0]), c.panel);
        EXPECT_EQ(rig.items[0].prices[0]->Text(), "300");
        EXPECT_EQ(rig.items[0].prices[1]->Text(), "300");
        EXPECT_EQ(rig.items[0].button->itemDisplayImage->sprite, rig.meadow->itemSprite);
    }
}

TEST(StoreTest, ABalanceChangeAloneRefreshesNoPanel) {
    StoreRig rig;
    rig.wallet->AddCoins(1300);
    EXPECT_EQ(StoreRig::Panel(rig.items[0]), "locked");
    EXPECT_EQ(StoreRig::Panel(rig.items[1]), "locked");
    StoreRig::Press(*rig.items[0].button);  // the purchase changes the equipment: every button looks again
    EXPECT_EQ(StoreRig::Panel(rig.items[0]), "equipped");
    EXPECT_EQ(StoreRig::Panel(rig.items[1]), "available");
}

TEST(StoreTest, AnItemButtonForAnItemNotInTheCatalogueIsAnErrorAndDoesNothing) {
    StoreRig rig(1500);
    EXPECT_TRUE(
        rig.test.Logged("ToggleEquipmentButton cannot be set up: the catalogue has no item \"sofa\""));
    bool namesTheObject = false;
    for (const auto& entry : rig.test.Logs()) {
        namesTheObject = namesTheObject ||
                         (entry.message.find("\"sofa\"") != std::string::npos && entry.context == "Unknown");
    }
    EXPECT_TRUE(namesTheObject);

    StoreRig::Press(*rig.unknown.button);
    StoreRig::Press(*rig.items[0].button);  // the equipment and purchase events reach it too
    EXPECT_EQ(rig.Coins(), 1200);
    EXPECT_EQ(StoreRig::Panel(rig.unknown), "mixed");  // as the scene left them: all shown
    EXPECT_EQ(rig.unknown.prices[0]->Text(), "");
    EXPECT_EQ(rig.unknown.button->itemData, nullptr);
}

// ---- the store button ----

TEST(StoreTest, TheStoreButtonOpensTheStoreAndStopsTimeUntilTheStoreCloses) {
    StoreRig rig;
    rig.World().GetTime().SetTimeScale(0.5);
    rig.Relaunch();
    EXPECT_EQ(rig.World().GetTime().TimeScale(), 1.0);  // set at its start

    Engine::Input& input = Engine::Input::Of(rig.World());
    const Engine::Vector2 at = Engine::UiElement::Of(rig.storeButton->Object()).LocalToScreen({0, 0});
    input.PointerDown(0, at);
    rig.test.Step(3);  // its own press, held, does not dismiss it
    EXPECT_TRUE(rig.storeButton->Object().ActiveSelf());
    input.PointerUp(0, at);
    rig.test.Step();
    EXPECT_FALSE(rig.storeButton->Object().ActiveSelf());
    EXPECT_TRUE(rig.store->ActiveSelf());
    EXPECT_EQ(rig.World().GetTime().TimeScale(), 0.0);
    const double frozen = rig.World().GetTime().GameTime();
    rig.test.Step(5);
    EXPECT_EQ(rig.World().GetTime().GameTime(), frozen);

    rig.storeButton->CloseStore();
    EXPECT_EQ(rig.World().GetTime().TimeScale(), 1.0);
}

TEST(StoreTest, AnyTouchElsewhereDismissesTheStoreButtonUnlessItIsToStay) {
    for (const bool hideOnPressed : {true, false}) {
        SCOPED_TRACE(hideOnPressed ? "hideOnPressed" : "stays");
        StoreRig rig(0, hideOnPressed);
        Engine::Input& input = Engine::Input::Of(rig.World());
        input.PointerDown(0, {540, 1500});
        rig.test.Step();
        EXPECT_EQ(rig.storeButton->Object().ActiveSelf(), !hideOnPressed);
        input.PointerUp(0, {540, 1500});
        rig.test.Step();
        EXPECT_FALSE(rig.store->ActiveSelf());
        EXPECT_EQ(rig.World().GetTime().TimeScale(), 1.0);
    }
}

}  // namespace
