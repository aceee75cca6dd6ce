"""The store's part of the shared frame that tools/levels/make-levels.py writes into every level:
the sequence that opens the store, the buttons at the foot of the level (the store and the skip)
and the panel that opens over the frozen level, its grid built from the run-wide catalogue.

Built with the frame's own helpers, which make-levels.py hands over with use() before it builds.
"""

import json

# The helpers of make-levels.py this part builds with.
HELPERS = ("obj", "comp", "element", "stretch", "label", "image", "button", "toggle_step", "registered", "when",
           "ui", "present", "INK", "WHITE", "CONTENT")


def use(frame):
    """Takes the frame's helpers from the make-levels module."""
    globals().update({name: getattr(frame, name) for name in HELPERS})



STORE_PANEL = "HUD/Store Panel"
STORE_CARD = STORE_PANEL + "/Card"
STORE_BUTTON = "HUD/Store Button"
GREEN = [0.16, 0.6, 0.4, 1]
MUTED = [0.5, 0.52, 0.6, 1]


def store_items():
    """(id, name text id) of each item of the run-wide catalogue, in store order."""
    run_wide = json.loads((CONTENT / "RunWide.json").read_text(encoding="utf-8"))
    items = []
    for made in run_wide["objects"]:
        for component in made.get("components", []):
            if component["type"] == "UnlockablesManager":
                for path in component.get("fields", {}).get("equipables", []):
                    fields = json.loads((CONTENT / path).read_text(encoding="utf-8"))["fields"]
                    items.append((fields["uniqueID"], fields["itemName"]))
    return items


def store_sequence():
    """The store opens with steps that end at once: the store button stops game time as it opens."""
    if not registered("StoreButton"):
        return []
    return [obj("Store", components=[comp("Sequencer", steps=["Level Flow/Store/Show"])], children=[
        toggle_step("Show", objectsToEnable=[STORE_PANEL], objectsToDisable=["HUD/Settings Panel"])])]


def icon_caption(icon, caption, text_id, width):
    """An icon at the left of a button and its caption beside it."""
    return [obj("Icon", components=present(element([-width / 2 + 60, 0], [84, 84]), ui(icon, pointerTarget=False))),
            obj("Caption", components=[element([40, 0], [width - 130, 90]), label(caption, 40, WHITE)] +
                when("LocalizedText", textId=text_id))]


def store_controls():
    """The store button (offered until the first touch elsewhere) and the skip-level button."""
    controls = []
    if registered("StoreButton"):
        controls.append(obj("Store Button", components=present(element([190, 110], [340, 130], anchor=(0, 0)),
                                                               ui("blue button"),
                                                               comp("StoreButton", secuencer="Level Flow/Store")),
                            children=icon_caption("store icon", "Store", "STORE", 340)))
    if registered("SkipLevelButton"):
        controls.append(obj("Skip Button", components=present(element([-190, 110], [340, 130], anchor=(1, 0)),
                                                              ui("orange button"), comp("SkipLevelButton")),
                            children=icon_caption("skip icon", "Skip level", "SKIP_LEVEL", 340) + [
                                obj("Video", components=present(element([150, 55], [64, 64]),
                                                                ui("video icon", pointerTarget=False)))]))
    return controls


def panel(name, children, active=True):
    """One of an item's state panels: a row under its picture."""
    return obj(name, components=[element([0, -232], [280, 60])], children=children,
               **({} if active else {"active": False}))


def row_label(text, text_id=None, color=None, x=0, width=280):
    return obj("Label", components=[element([x, 0], [width, 60]), label(text, 36, color or INK)] +
               (when("LocalizedText", textId=text_id) if text_id else []))


def row_icon(role, x, size=52):
    return obj(role.title(), components=present(element([x, 0], [size, size]), ui(role, pointerTarget=False)))


def price_row(name, label_id, color, locked):
    icons = [row_icon("lock icon", -95, 48)] if locked else []
    return panel(name, icons + [row_icon("coin", -40 if locked else -55, 48),
                                obj("Price", id=label_id, components=[element([65 if locked else 50, 0], [130, 60]),
                                                                      label("0", 38, color, "MiddleLeft")])])


def store_cell(name, position, components, picture, text_id, caption, panels):
    """A cell of the store's grid: a button with its picture, its name and its state panels."""
    return obj(name, components=[element(position, [310, 540]), ui("store cell")] + components, children=[
        obj("Picture", components=[element([0, 50], [200, 356]), picture]),
        obj("Name", components=[element([0, -172], [300, 60]), label(caption, 34)] +
            when("LocalizedText", textId=text_id)),
    ] + panels)


def item_cell(index, position, item_id, text_id):
    path = "%s/Grid/%s" % (STORE_CARD, item_id)
    kind = when("ToggleEquipmentButton", itemId=item_id, itemDisplayImage=path + "/Picture",
                equippedPanel=path + "/Equipped", unlockedPanel=path + "/Owned", availablePanel=path + "/Available",
                lockedPanel=path + "/Locked", priceText1="#price-%d" % index, priceText2="#price-locked-%d" % index)
    return store_cell(item_id, position, kind, comp("Image", preserveAspect=True, pointerTarget=False), text_id,
                      item_id, [
                          panel("Equipped", [row_icon("marker", -100), row_label("In use", "STORE_EQUIPPED", GREEN, 30, 200)],
                                active=False),
                          panel("Owned", [row_label("Owned", "STORE_OWNED")], active=False),
                          price_row("Available", "price-%d" % index, INK, False),
                          price_row("Locked", "price-locked-%d" % index, MUTED, True),
                      ])


def default_cell(position):
    path = STORE_CARD + "/Grid/Default"
    kind = when("UnequipSkinButton", equippedPanel=path + "/Equipped")
    return store_cell("Default", position, kind, ui("default background", preserveAspect=True, pointerTarget=False),
                      "STORE_DEFAULT", "Default", [
                          panel("Equipped", [row_icon("marker", -100), row_label("In use", "STORE_EQUIPPED", GREEN, 30, 200)]),
                      ])


def store_grid():
    """The default background, then each item, three to a row."""
    cells = []
    for index, made in enumerate([None] + store_items()):
        position = [-330 + 330 * (index % 3), 290 - 560 * (index // 3)]
        cells.append(default_cell(position) if made is None else item_cell(index, position, *made))
    return obj("Grid", components=[element([0, 0], [1000, 1200])], children=cells)


def video_coins():
    """The rewarded-coins button: a video for coins, as often as one is ready."""
    return [
        obj("Video Text", components=[element([0, -585], [900, 60]), label("Watch a video for more coins", 38)] +
            when("LocalizedText", textId="STORE_VIDEO_COINS")),
        obj("Video Coins", components=present(element([0, -710], [560, 140]), ui("green button")) +
            when("RewardedCoinsButton", amountText=STORE_CARD + "/Video Coins/Amount", interactable=False), children=[
            obj("Icon", components=present(element([-190, 0], [96, 96]), ui("video icon", pointerTarget=False))),
            obj("Amount", components=[element([10, 0], [200, 90]), label("200", 56, WHITE, "MiddleRight")]),
            obj("Coin", components=present(element([160, 0], [84, 84]), ui("coin", pointerTarget=False))),
        ]),
    ]


def store_panel():
    """The store over the level, which it freezes: a full-screen group that takes every press, the
    card with the balance, the grid of backgrounds, the video for coins and the close control."""
    if not registered("StoreButton"):
        return []
    close = [{"target": STORE_PANEL + "/Close", "method": "StartStep"},
             {"target": STORE_BUTTON, "component": "StoreButton", "method": "CloseStore"}]
    return [obj("Store Panel", active=False, components=[stretch(), image("square", [0, 0, 0, 0.55]),
                                                         comp("UiGroup")], children=[
        obj("Card", components=[element([0, -20], [1040, 1660]), image("card")], children=[
            obj("Coins", components=present(element([-330, 720], [260, 100]), ui("coin badge")), children=[
                obj("Coin Icon", components=[element([-90, 0], [80, 80]), ui("coin")]),
                obj("Coins Text", components=[element([35, 0], [160, 90]), label("0", 48, INK, "MiddleRight")] +
                    when("CoinsText", moneyParticleTemplate="HUD/Coin Particle")),
            ]),
            obj("Title", components=[element([0, 610], [800, 100]), label("Backgrounds", 64)] +
                when("LocalizedText", textId="STORE_TITLE")),
            store_grid(),
        ] + video_coins() + [
            button("Close Button", [430, 720], [120, 120], "round button", "X", icon="close icon", on_submitted=close),
        ]),
        toggle_step("Close", objectsToDisable=[STORE_PANEL]),
    ])]
