#!/usr/bin/env python3
"""Writes the level scenes of content/ from the compact descriptions below.

  tools/levels/make-levels.py            rewrites only the shared objects (camera, background, level
                                         flow, HUD with the store) of every level scene that the
                                         scene-record list (content/levels/Progression.json) names,
                                         keeping each level's own objects as designers left them
  tools/levels/make-levels.py --all      writes every level, the coming-soon scene, the
                                         scene-progression asset and the answer animations anew
                                         from this file (overwrites designer edits)

The scene files stay the source designers edit; this script keeps the HUD identical in every
level, so a HUD change is one edit here and one run. The store's part of the frame (its buttons
and panel) is in store_frame.py beside this file, the lose moment and the win celebration in
moments.py, the tap and timing levels in tap_levels.py. Python 3, standard library only.
"""

import json
import pathlib
import sys

sys.dont_write_bytecode = True  # no cache folder beside the sources
import moments  # noqa: E402 (after the switch above)
import store_frame  # noqa: E402
import tap_levels  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"

# The shared objects, by top-level name; everything else in a level file is the level's own.
SHARED = ["Main Camera", "Background", "Level Flow", "HUD"]

# Pictures by role, so the whole set can move to another picture kit in one place.
PICTURES = {
    "circle": "demo/circle.png",
    "square": "demo/square.png",
    "star": "demo/star.png",
    "cloud": "demo/cloud.png",
    "pill": "demo/pill.png",
    "button": "demo/button.png",
    "card": "demo/card.png",
}

def registered(kind):
    """Whether the game registers a component of that name (the HUD wires each control only once it
    exists, so the levels stay valid while the controls are being built)."""
    needle = '("%s")' % kind
    return any(needle in source.read_text(encoding="utf-8", errors="replace")
               for source in (ROOT / "game").rglob("*.cpp") if "tests" not in source.parts)


def when(kind, **fields):
    return [comp(kind, **fields)] if registered(kind) else []


# Physics layer of the pieces that zones count (the fill and collision levels).
PIECE_LAYER = 3

INK = [0.17, 0.19, 0.29, 1]
WHITE = [1, 1, 1, 1]
BACKGROUND = [0.99, 0.95, 0.86, 1]


def obj(name, position=None, components=None, children=None, **extra):
    made = {"name": name}
    made.update(extra)
    if position is not None:
        made["transform"] = {"position": position}
    if components:
        made["components"] = components
    if children:
        made["children"] = children
    return made


def comp(kind, **fields):
    made = {"type": kind}
    if fields:
        made["fields"] = fields
    return made


def element(position, size, anchor=(0.5, 0.5), pivot=None):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(position),
              "sizeDelta": list(size)}
    if pivot is not None:
        fields["pivot"] = list(pivot)
    return comp("UiElement", **fields)


def stretch():
    return comp("UiElement", anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[0, 0], sizeDelta=[0, 0])


def label(text, size, color=INK, alignment="MiddleCenter"):
    return comp("TextLabel", text=text, fontSize=size, color=color, alignment=alignment, pointerTarget=False)


def image(picture, color=WHITE, **more):
    return comp("Image", sprite=PICTURES[picture], color=color, **more)


def button(name, position, size, style, caption, anchor=(0.5, 0.5), kind=None, on_submitted=None,
           marker=None, text_id=None, icon=None):
    """A button: an ActionButton, or the control `kind` (kind, fields) when the game has it. `marker`
    adds a child "Marker" image (a language button's selection mark, an audio switch's off mark)."""
    components = present(element(position, size, anchor), ui(style))
    if kind is not None and registered(kind[0]):
        components.append(comp(kind[0], **kind[1]))
    else:
        fields = {}
        if on_submitted is not None:
            fields["OnSubmitted"] = on_submitted
        components.append(comp("ActionButton", **fields))
    caption_components = [stretch(), label(caption, 40, WHITE)]
    if text_id is not None:
        caption_components += when("LocalizedText", textId=text_id)
    children = [obj("Caption", components=caption_components)]
    if icon is not None and ui(icon) is not None:
        children = [obj("Icon", components=[element([0, 0], [size[0] * 0.7, size[1] * 0.7]),
                                            ui(icon, pointerTarget=False)])]
    if marker is not None:
        children.append(obj("Marker", components=[element(*marker[:2]), ui(marker[2], pointerTarget=False)]))
    return obj(name, components=components, children=children)


def toggle_step(name, **fields):
    """A step that switches objects; HUD buttons start it through their action lists too."""
    return obj(name, components=[comp("ToggleObjectsStep", **fields)])


# ---------------------------------------------------------------------------------------------
# The shared objects


def camera():
    return obj("Main Camera", [0, 0, -10], [comp("Camera", halfHeight=5, background=BACKGROUND)],
               tag="MainCamera")


def level_flow():
    """The level's context installer and its three sequences: start, win and lose."""
    return obj("Level Flow", components=[comp("MiniGameContextInstaller", miniGameManager="Game")] +
               when("CheatManager"), children=[
        obj("Start", components=[comp("Sequencer", playSequenceOnStart=True, steps=["Level Flow/Start/Attempt"])],
            children=[obj("Attempt", components=[comp("AnalyticsStep", eventType="addLevelAttempt")])]),
        obj("Win", components=[comp("MiniGameSequencer", sequenceType="win", steps=[
            "Level Flow/Win/Jingle", "Level Flow/Win/Completed", "Level Flow/Win/Advance", "Level Flow/Win/Pause",
            "Level Flow/Win/Show", "Level Flow/Win/Fade"])], children=[
            obj("Jingle", components=[comp("PlayAudioStep", audioType="win")]),
            obj("Completed", components=[comp("AnalyticsStep", eventType="levelCompleted")]),
            obj("Advance", components=[comp("AdvanceProgressStep")]),
            obj("Pause", components=[comp("DelayStep", delay=moments.WIN_HOLD)]),
            toggle_step("Show", objectsToEnable=["HUD/Win Screen"], objectsToDisable=["HUD/Settings Panel"]),
            obj("Fade", components=[comp("CanvasGroupStep", canvasGroup="HUD/Win Screen", targetAlpha=1,
                                          duration=0.3)]),
        ]),
        moments.lose_sequence(),
    ] + store_frame.store_sequence())


def top_bar():
    return obj("Top Bar", components=[comp("UiElement", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                                           anchoredPosition=[0, 0], sizeDelta=[0, 190])], children=[
        button("Settings Button", [100, 0], [130, 130], "round button", "☰", anchor=(0, 0.5), icon="settings icon",
               on_submitted=[{"target": "HUD/Top Bar/Settings Button/Open", "method": "StartStep"}]),
        obj("Level Label", components=[element([0, 0], [520, 110], anchor=(0.5, 0.5)), label("Level", 64)] +
            when("LevelText")),
        obj("Coins", components=present(element([-170, 0], [260, 100], anchor=(1, 0.5)), ui("coin badge")), children=[
            obj("Coin Icon", components=[element([-90, 0], [80, 80]), ui("coin")]),
            obj("Coins Text", components=[element([35, 0], [160, 90]), label("0", 48, INK, "MiddleRight")] +
                when("CoinsText", moneyParticleTemplate="HUD/Coin Particle")),
        ]),
    ])


def objectives():
    return [
        obj("Objective", components=[element([0, -250], [1000, 130], anchor=(0.5, 1)), label("Objective", 50)] +
            when("LocalizaedLevelText", textType="objective")),
        obj("Secondary Objective", components=[element([0, -362], [1000, 60], anchor=(0.5, 1)),
                                               label("Secondary objective", 36, [0.36, 0.39, 0.5, 1])] +
            when("LocalizaedLevelText", textType="secondaryObjective")),
        obj("Progress", components=[element([0, -432], [640, 44], anchor=(0.5, 1))] +
            when("ProgressBar", barFill="HUD/Progress/Fill"), children=[
            obj("Track", components=[stretch(), ui("progress back", pointerTarget=False)]),
            obj("Fill", components=[stretch(), ui("progress fill", imageType="Filled", fillMethod="Horizontal",
                                                  fillAmount=0, pointerTarget=False)]),
            obj("Progress Text", components=[element([390, 0], [140, 60]), label("0/1", 40, INK, "MiddleLeft")] +
                when("ProgressText")),
        ]),
    ]


def settings_panel():
    languages = [("English", "English", "LANGUAGE_EN"), ("Español", "Spanish", "LANGUAGE_SP"),
                 ("日本語", "Japanese", "LANGUAGE_JA"), ("中文", "Chinese", "LANGUAGE_ZH")]
    language_buttons = [
        button(name, [-330 + 220 * index, -20], [200, 90], "light button", caption, text_id=text_id,
               kind=("SelectLanguageButton", {"targetLanguage": name,
                                              "languageSelectedImage": "HUD/Settings Panel/Card/Languages/%s/Marker"
                                                                       % name}),
               marker=([0, -70], [44, 44], "marker"))
        for index, (caption, name, text_id) in enumerate(languages)
    ]

    def audio_switch(name, x, caption, option, text_id):
        # A tick while the sound is on, a cross while it is off, at the same spot.
        made = button(name, [x, 120], [340, 110], "red button", caption, text_id=text_id,
                      kind=("ToggleAudioButton", {"audioType": option,
                                                  "offImage": "HUD/Settings Panel/Card/%s/Marker" % name,
                                                  "onImage": "HUD/Settings Panel/Card/%s/On Marker" % name}),
                      marker=([130, 0], [60, 60], "off marker"))
        made["children"].append(obj("On Marker", components=[element([130, 0], [60, 60]),
                                                             ui("marker", pointerTarget=False)]))
        return made
    return obj("Settings Panel", active=False, components=[stretch(), image("square", [0, 0, 0, 0.45])], children=[
        obj("Card", components=[element([0, 0], [980, 720]), image("card")], children=[
            obj("Title", components=[element([0, 270], [800, 100]), label("Settings", 64)] + when("LocalizedText", textId="SETTINGS")),
            audio_switch("Music Button", -200, "Music", "music", "MUSIC"),
            audio_switch("Sound Button", 200, "Sound", "sfx", "SOUND"),
            obj("Languages", components=[element([0, 0], [960, 300])], children=language_buttons),
            button("Close Button", [0, -280], [300, 100], "blue button", "OK", text_id="OK",
                   on_submitted=[{"target": "HUD/Settings Panel/Close", "method": "StartStep"}]),
        ]),
        toggle_step("Close", objectsToDisable=["HUD/Settings Panel"]),
    ])


def win_screen():
    return obj("Win Screen", active=False, components=[stretch(), image("square", [0, 0, 0, 0.5]),
                                                       comp("UiGroup", opacity=0)] +
               when("WinScreenManager", rewardedButton="HUD/Win Screen/Card/Video Button",
                    nextButton="HUD/Win Screen/Card/Next Button"), children=[
        obj("Card", components=[element([0, -80], [980, 900]), image("card"), moments.celebration_animator()],
            children=moments.celebration_children() + [
            obj("Praise", components=[element([0, 330], [900, 110]), label("Great!", 80, [0.94, 0.4, 0.38, 1])] +
                when("PositiveText")),
            obj("Punch Line", components=[element([0, 180], [900, 160]), label("Punch line", 52)] +
                when("LocalizaedLevelText", textType="punchLine")),
            obj("Reward", components=[element([0, 40], [600, 90]), label("+100", 60, [0.96, 0.66, 0.13, 1])]),
            button("Video Button", [0, -150], [600, 130], "orange button", "x3 coins", text_id="X3_COINS"),
            button("Next Button", [0, -320], [600, 130], "green button", "Continue", text_id="CONTINUE"),
        ]),
    ])


def coin_particle():
    """The coin that flies to the coin counter (HUD/Coin Particle), when the game has it."""
    if not registered("MoneyParticle"):
        return []
    return [obj("Coin Particle", template=True, components=[
        element([0, 0], [56, 56]), ui("flying coin", pointerTarget=False), comp("MoneyParticle")])]


def hud():
    children = ([top_bar()] + objectives() + store_frame.store_controls() + [settings_panel(), win_screen()] +
                store_frame.store_panel() + [moments.lose_moment()])
    children += coin_particle()
    # The settings button's switch lives beside it; the panel and the win screen come last so
    # that they draw over everything else.
    children[0]["children"][0]["children"].append(toggle_step("Open", objectsToToggle=["HUD/Settings Panel"]))
    return obj("HUD", components=[comp("Canvas", referenceResolution=[1080, 1920])], children=children)


def background():
    """The art kit's backdrop behind everything (the camera's colour alone without the kit)."""
    if not ART:
        return None
    return {"name": "Background", "transform": {"scale": [1.05, 1.05]},
            "components": [comp("SpriteRenderer", sprite="art/backgrounds/dots.png", sortingOrder=-100)] +
            when("BackgroundManager")}


def shared_objects():
    shared = {"Main Camera": camera(), "Background": background(), "Level Flow": level_flow(), "HUD": hud()}
    return {name: made for name, made in shared.items() if made is not None}


# ---------------------------------------------------------------------------------------------
# Level pieces


# What each thing of the levels looks like: (picture, tint, scale) with the demo shapes, and the
# picture of the art kit (drawn at 128 pixels to 1.28 units, untinted) once it is in content/.
LOOKS = {
    "apple": (("circle", [0.91, 0.3, 0.28, 1], 1.0), ("art/objects/apple.png", 1.0)),
    "banana": (("pill", [1.0, 0.83, 0.3, 1], 0.5), ("art/objects/banana.png", 1.0)),
    "cherries": (("circle", [0.7, 0.1, 0.2, 1], 0.6), ("art/objects/cherries.png", 1.0)),
    "car": (("square", [0.31, 0.52, 0.86, 1], 2.4), ("art/objects/car.png", 1.0)),
    "fish": (("star", [0.98, 0.56, 0.25, 1], 1.0), ("art/objects/fish.png", 1.0)),
    "cat": (("circle", [0.98, 0.56, 0.25, 1], 1.0), ("art/objects/cat_face.png", 1.0)),
    "dog": (("circle", [0.62, 0.42, 0.26, 1], 1.0), ("art/objects/dog_face.png", 1.0)),
    "bird": (("circle", [0.45, 0.75, 0.95, 1], 1.0), ("art/objects/bird.png", 1.0)),
    "basket": (("card", [0.62, 0.42, 0.26, 1], 0.35), ("art/props/basket.png", 0.7)),
    "gift box": (("square", [0.95, 0.5, 0.68, 1], 4.4), ("art/objects/gift_box.png", 1.1)),
    "gift": (("square", [0.6, 0.42, 0.78, 1], 5.5), ("art/objects/gift_box.png", 1.4)),
    "foil": (("square", [0.6, 0.62, 0.66, 1], 10.5), ("art/props/scratch_cover.png", 1.3)),
    "jar": (("square", [0.7, 0.85, 0.95, 0.8], 3.6), ("art/props/glass.png", 0.9)),
    "water": (("square", [0.43, 0.76, 0.93, 0.9], 3.0), ("art/props/glass_fill.png", 0.9)),
    "red ball": (("circle", [0.91, 0.3, 0.28, 1], 0.5), ("art/props/ball.png", 0.48)),
    "blue ball": (("circle", [0.31, 0.52, 0.86, 1], 0.5), ("art/props/ball.png", 0.48)),
    "star": (("star", [1.0, 0.83, 0.3, 1], 1.0), ("art/objects/star.png", 1.0)),
    "heart": (("star", [0.95, 0.5, 0.68, 1], 1.0), ("art/shapes/heart_red.png", 0.9)),
    "blue circle": (("circle", [0.31, 0.52, 0.86, 1], 0.8), ("art/shapes/circle_blue.png", 0.8)),
    "green square": (("square", [0.38, 0.72, 0.42, 1], 3.2), ("art/shapes/square_green.png", 0.8)),
    "yellow star": (("star", [1.0, 0.83, 0.3, 1], 0.9), ("art/objects/star.png", 0.9)),
    "cloud": (("cloud", [0.8, 0.85, 0.95, 1], 0.6), ("art/objects/cloud.png", 0.9)),
    "key": (("star", [1.0, 0.75, 0.2, 1], 0.7), ("art/props/key.png", 1.0)),
    "lock": (("square", [0.6, 0.62, 0.66, 1], 3.4), ("art/props/lock.png", 1.0)),
    "door": (("card", [0.62, 0.42, 0.26, 1], 0.33), ("art/props/door.png", 0.8)),
    "doorway": (("card", [1.0, 0.95, 0.76, 1], 0.33), ("art/props/door_open.png", 0.8)),
    "open lock": (("square", [0.6, 0.62, 0.66, 1], 3.4), ("art/props/lock_open.png", 1.0)),
    "house": (("square", [0.91, 0.3, 0.28, 1], 3.6), ("art/objects/house.png", 1.0)),
    "tick": (("circle", [0.38, 0.72, 0.42, 1], 0.6), ("art/ui/icon_check.png", 0.6)),
}
LOOKS.update(tap_levels.TAP_LOOKS)
ART = (CONTENT / "art" / "objects").is_dir()


# The HUD's pictures by role: (demo picture, tint) and the art kit's picture.
UI_LOOKS = {
    "blue button": (("button", [0.36, 0.42, 0.75, 1]), "art/ui/button_blue.png"),
    "light button": (("button", [0.49, 0.62, 0.85, 1]), "art/ui/button_blue.png"),
    "red button": (("button", [0.94, 0.4, 0.38, 1]), "art/ui/button_pink.png"),
    "orange button": (("button", [0.96, 0.66, 0.13, 1]), "art/ui/button_orange.png"),
    "green button": (("button", [0.16, 0.76, 0.58, 1]), "art/ui/button_green.png"),
    "round button": (("button", [0.36, 0.42, 0.75, 1]), "art/ui/button_round_blue.png"),
    "settings icon": (None, "art/ui/icon_settings.png"),
    "coin badge": (("button", [1.0, 0.83, 0.36, 1]), "art/ui/panel.png"),
    "coin": (("circle", [0.96, 0.66, 0.13, 1]), "art/ui/icon_coin.png"),
    "flying coin": (("circle", [0.96, 0.66, 0.13, 1]), "art/ui/particle_coin.png"),
    "progress back": (("pill", [0.88, 0.9, 0.94, 1]), "art/ui/progress_back.png"),
    "progress fill": (("pill", [0.16, 0.76, 0.58, 1]), "art/ui/progress_fill.png"),
    "marker": (("circle", [1, 1, 1, 0.9]), "art/ui/icon_check.png"),
    "off marker": (("square", [1, 1, 1, 0.9]), "art/ui/icon_cross.png"),
    "wrong mark": (("circle", [0.94, 0.4, 0.38, 1]), "art/ui/icon_cross.png"),
    "store icon": (None, "art/ui/icon_store.png"),
    "skip icon": (None, "art/ui/icon_skip.png"),
    "video icon": (None, "art/ui/icon_video.png"),
    "close icon": (("circle", [0.94, 0.4, 0.38, 1]), "art/ui/icon_close.png"),
    "lock icon": (("square", [0.6, 0.62, 0.66, 1]), "art/props/lock.png"),
    "store cell": (("card", [1, 1, 1, 1]), "art/ui/panel.png"),
    "default background": (("card", [0.99, 0.95, 0.86, 1]), "art/store/dots.png"),
}


def ui(role, **more):
    """An Image of a HUD role, or None when the current picture set has no picture for it."""
    demo, art = UI_LOOKS[role]
    if ART:
        return comp("Image", sprite=art, color=WHITE, **more) if art else None
    return comp("Image", sprite=PICTURES[demo[0]], color=demo[1], **more) if demo else None


def present(*components):
    return [c for c in components if c is not None]


def look(role, size=1.0):
    """(sprite path, tint, scale) of a role at a relative size."""
    demo, art = LOOKS[role]
    if ART:
        return art[0], WHITE, art[1] * size
    return PICTURES[demo[0]], demo[1], demo[2] * size


def sprite_of(role, size=1.0, order=10):
    path, tint, scale = look(role, size)
    return path, tint, scale, comp("SpriteRenderer", sprite=path, color=tint, sortingOrder=order)


def picture(role, size=1.0, order=10, rotation=None):
    *_, scale, renderer = sprite_of(role, size, order)
    sprite = {"name": "Sprite", "transform": {"scale": [scale, scale]}, "components": [renderer]}
    if rotation is not None:
        sprite["transform"]["rotation"] = rotation
    return obj("Picture", children=[sprite])


def answer_object(name, position, look, components, radius=0.64, layer=None, trigger=False, extra_children=None):
    """An object the player answers with: a collider, its components, an animator that plays the
    "right" and "wrong" reactions on its picture."""
    collider = comp("CircleCollider", radius=radius, isTrigger=True) if trigger else comp("CircleCollider",
                                                                                          radius=radius)
    made = obj(name, position, [collider] + components +
               [comp("Animator", controller="animations/Answer.controller.json")],
               [picture(*look)] + (extra_children or []))
    if layer is not None:
        made["layer"] = layer
    return made


def choice(name, position, look, radius=0.64):
    return answer_object(name, position, look, [comp("MultipleChoiceObject", answerAnimator=name)], radius)


def tapped(name, position, look, radius=0.64):
    return answer_object(name, position, look, [comp("TappableObject"),
                                                comp("TappedPuzzleAnswer", tappableObject=name,
                                                     answerAnimator=name)], radius)


def loose_piece(name, position, look, radius=0.5):
    """A piece the finger carries and leaves where it lets go (a kinematic body on the piece layer)."""
    return obj(name, position, [comp("Body2D", bodyType="Kinematic"), comp("CircleCollider", radius=radius),
                                comp("TouchSelectable"), comp("TouchDrag")], [picture(*look)], layer=PIECE_LAYER)


def spot(name, position, look, size=(1.4, 1.4)):
    """A drop spot or zone: a static box the pieces are checked against."""
    return obj(name, position, [comp("BoxCollider", size=list(size), isTrigger=True)], [picture(*look)])


def decoration(name, position, look):
    return obj(name, position, children=[picture(*look)])


def manager(kind, **fields):
    return obj("Game", components=[comp(kind, **fields)])




def level_fruit_salad():
    """Multiple choice that loses on a wrong tap: tap every fruit, not the car or the fish."""
    return [
        manager("MultipleChoiceManager", rightAnswers=["Apple", "Banana", "Cherries"], wrongAnswers=["Car", "Fish"],
                canLose=True),
        choice("Apple", [-1.6, 1.2], ("apple",)),
        choice("Car", [1.6, 1.2], ("car",)),
        choice("Banana", [0, -0.4], ("banana", 1.0, 10, None if ART else 30), radius=0.7),
        choice("Fish", [-1.6, -2.0], ("fish",)),
        choice("Cherries", [1.6, -2.0], ("cherries",)),
    ]


def level_pet_pick():
    """Would you rather: either pet wins."""
    return [
        manager("WouldYouRatherManager", options=["Cat", "Dog"]),
        tapped("Cat", [-1.4, -0.6], ("cat", 1.3), radius=0.85),
        tapped("Dog", [1.4, -0.6], ("dog", 1.3), radius=0.85),
    ]


def send_home(piece):
    """A wrong drop lets the piece rest again, so that the anchor reset that follows glides it home."""
    return [{"target": piece, "component": "DraggableObject", "method": "SetBeingDragged", "argument": False}]


def draggable(name, position, role, home, target, candidates=(), size=1.0, radius=0.55, on_correct=()):
    """A piece dragged onto a spot: it glides to the spot it is dropped on, or home."""
    return obj(name, position, [comp("Body2D", bodyType="Kinematic"),
                                comp("CircleCollider", radius=radius, isTrigger=True),
                                comp("TouchSelectable"), comp("TouchDrag"),
                                comp("DraggableObject", defaultAnchor=home, snapDuration=0.35),
                                comp("TriggerDetector"),
                                comp("DraggablePuzzleAnswer", draggable=name, detector=name, target=target,
                                     candidateTargets=list(candidates), answerAnimator=name,
                                     onIncorrectActions=send_home(name),
                                     **({"onCorrectActions": list(on_correct)} if on_correct else {})),
                                comp("Animator", controller="animations/Answer.controller.json")],
               [picture(role, size, 20)])


def level_basket():
    """A sequence of one dragged answer: the apple belongs in the basket, not in the box."""
    apple = draggable("Apple", [0, 1.3], "apple", "Apple Home", "Basket", ["Box"], size=0.9)
    return [
        manager("SequencePuzzleManager", sequencedAnswers=["Apple"], canLose=False),
        obj("Apple Home", [0, 1.3]),
        obj("Basket", [-1.4, -2.2], [comp("BoxCollider", size=[1.6, 1.2])], [picture("basket")]),
        obj("Box", [1.4, -2.2], [comp("BoxCollider", size=[1.4, 1.4])], [picture("gift box")]),
        apple,
    ]


def level_scratch():
    """A sequence of one scratch answer: the foil hides a gift."""
    card = obj("Scratch Card", [0, -0.6], [comp("BoxCollider", size=[3.2, 3.2]),
                                           comp("ScratchablePuzzleAnswer", scratchTarget=2500,
                                                answerAnimator="Scratch Card"),
                                           comp("Animator", controller="animations/Scratch.controller.json")],
               [obj("Picture", children=[
                   obj("Gift", children=[picture("gift")]),
               ]),
                {"name": "Foil", "transform": {"scale": [sprite_of("foil")[2]] * 2},
                 "components": [sprite_of("foil", order=20)[3]]}])
    return [manager("SequencePuzzleManager", sequencedAnswers=["Scratch Card"], canLose=False), card]


# The glass of the fill level as the art kit draws it (192 x 256 pixels at 100 to the unit, scaled
# by GLASS): its inside runs from 34 to 234 pixels from the top, 76 pixels wide at the bottom.
GLASS = LOOKS["jar"][1][1]
GLASS_TOP = (128 - 34) / 100 * GLASS
GLASS_BOTTOM = (128 - 234) / 100 * GLASS
GLASS_WATER_HEIGHT = GLASS_TOP - GLASS_BOTTOM
BALL_RADIUS = 0.3


def glass(name, position):
    """A glass: the water (shown when the level is won), the see-through glass in front of the ball,
    and the zone that counts a ball only once it is inside: a thin upright box on the glass's axis
    whose top lies a ball's width below the rim, so a ball touches it only with its middle inside the
    glass and its top below the rim (a ball resting on the rim misses it)."""
    zone_top = GLASS_TOP - 2 * BALL_RADIUS
    zone_bottom = GLASS_BOTTOM + 1.2 * BALL_RADIUS
    *_, water_scale, water = sprite_of("water", order=15)
    return obj(name, position, children=[
        obj("Water", active=False, children=[{"name": "Sprite", "transform": {"scale": [water_scale] * 2},
                                               "components": [water]}]),
        picture("jar", 1.0, 25),
        obj("Inside", [0, round((zone_top + zone_bottom) / 2, 3)],
            [comp("BoxCollider", size=[0.1, round(zone_top - zone_bottom, 3)], isTrigger=True),
             comp("TriggerDetector")]),
    ])


def level_jars():
    """A sequence of one fill answer: a ball in each glass, kept there for a moment; the water rises on the win."""
    return [
        manager("SequencePuzzleManager", sequencedAnswers=["Jars"], canLose=False),
        obj("Jars", components=[comp("FillAnswer", detectors=["Jars/Left Glass/Inside", "Jars/Right Glass/Inside"],
                                     detectionLayer=1 << PIECE_LAYER, limitTimeColliding=2, answerAnimator="Jars"),
                                comp("Animator", controller="animations/Glasses.controller.json")],
            children=[glass("Left Glass", [-1.4, -2.2]), glass("Right Glass", [1.4, -2.2])]),
        loose_piece("Red Ball", [-1.2, 1.2], ("red ball", 1.0, 20), radius=BALL_RADIUS),
        loose_piece("Blue Ball", [1.2, 1.2], ("blue ball", 1.0, 20), radius=BALL_RADIUS),
    ]


def level_pets_dinner():
    """Two collision answers in any order: the fish to the cat, the cherries to the bird. The pet eats
    its food (the food glides into it and shrinks away); any other drop glides the food back home."""
    def pet(name, position, role, food):
        eat = [{"target": food, "component": "DraggableObject", "method": "SetAnchor", "argument": {"object": name}},
               {"target": food, "component": "Animator", "method": "SetTrigger", "argument": "eaten"}]
        return obj(name, position, [comp("BoxCollider", size=[1.5, 1.5], isTrigger=True), comp("TriggerDetector"),
                                    comp("CollisionPuzzleAnswer", detector=name, validTargets=[food],
                                         detectionLayer=1 << PIECE_LAYER, answerAnimator=name,
                                         onCorrectActions=eat),
                                    comp("Animator", controller="animations/Answer.controller.json")],
                   [picture(role, 1.2)])

    def food(name, position, role):
        return obj(name, position, [comp("Body2D", bodyType="Kinematic"), comp("CircleCollider", radius=0.5),
                                    comp("TouchSelectable"), comp("TouchDrag"),
                                    comp("DraggableObject", defaultAnchor=name + " Home", snapDuration=0.35),
                                    comp("Animator", controller="animations/Food.controller.json")],
                   [picture(role, 0.8, 20)], layer=PIECE_LAYER)

    foods = [("Fish", [-1.6, 1.2], "fish"), ("Car", [0, 1.2], "car"), ("Cherries", [1.6, 1.2], "cherries")]
    return [
        manager("SequencePuzzleManager", sequencedAnswers=["Cat", "Bird"], mustAnswerInOrder=False, canLose=False),
        pet("Cat", [-1.4, -2.4], "cat", "Fish"),
        pet("Bird", [1.4, -2.4], "bird", "Cherries"),
    ] + [obj(name + " Home", position) for name, position, _ in foods] + [
        food(name, position, role) for name, position, role in foods]


def level_star_order():
    """Taps in a fixed order, smallest star first; a tap out of order loses. Ticks show the order."""
    ticks = [{"name": "Tick %d" % (i + 1), "transform": {"position": [-1.2 + 1.2 * i, -3.7],
                                                        "scale": [sprite_of("tick")[2]] * 2},
              "components": [sprite_of("tick")[3]]} for i in range(3)]
    return [
        manager("SequencePuzzleManager", sequencedAnswers=["Small Star", "Middle Star", "Big Star"],
                mustAnswerInOrder=True, canLose=True),
        obj("Ticks", components=[comp("SequenceDisplay", sequenceManager="Game",
                                      sequenceSprites=["Tick 1", "Tick 2", "Tick 3"])]),
        tapped("Big Star", [-1.3, 0.9], ("star", 1.5), radius=0.9),
        tapped("Small Star", [1.5, 0.6], ("star", 0.6), radius=0.45),
        tapped("Middle Star", [0.2, -1.7], ("star", 1.0), radius=0.65),
    ] + ticks


def level_hearts():
    """Multiple choice that forgives wrong taps: find the four hearts among the shapes."""
    heart = ("heart",)
    return [
        manager("MultipleChoiceManager", rightAnswers=["Heart 1", "Heart 2", "Heart 3", "Heart 4"],
                wrongAnswers=["Circle", "Square", "Star", "Cloud"], canLose=False),
        choice("Heart 1", [-1.8, 1.5], heart, radius=0.55),
        choice("Circle", [0, 1.5], ("blue circle",), radius=0.55),
        choice("Square", [1.8, 1.5], ("green square",), radius=0.55),
        choice("Heart 2", [-0.9, -0.2], heart, radius=0.55),
        choice("Star", [0.9, -0.2], ("yellow star",), radius=0.55),
        choice("Cloud", [-1.8, -1.9], ("cloud",), radius=0.55),
        choice("Heart 3", [0, -1.9], heart, radius=0.55),
        choice("Heart 4", [1.8, -1.9], heart, radius=0.55),
    ]


def level_door():
    """A sequence of two kinds: drag the key into the lock, then tap the door; the house is always wrong
    and the door before the key is out of order. Neither loses. The lock springs open once the key is
    in, and the door swings open on the win."""
    open_lock = picture("open lock", 0.8)
    open_lock.update(name="Open", active=False)
    doorway = picture("doorway", 1.0, 9)
    doorway["name"] = "Doorway"
    door = tapped("Door", [0, -1.0], ("door",), radius=0.8)
    door["components"][-1]["fields"]["controller"] = "animations/Door.controller.json"
    door["children"].insert(0, doorway)
    return [
        manager("SequencePuzzleManager", sequencedAnswers=["Key", "Door"], wrongAnswers=["House"],
                mustAnswerInOrder=True, canLose=False),
        obj("Key Home", [-1.6, 1.4]),
        obj("Lock", [1.5, -0.6], [comp("BoxCollider", size=[1.0, 1.0]),
                                  comp("Animator", controller="animations/Lock.controller.json")],
            [picture("lock", 0.8), open_lock]),
        door,
        tapped("House", [1.4, 1.4], ("house",), radius=0.7),
        draggable("Key", [-1.6, 1.4], "key", "Key Home", "Lock", size=0.8, radius=0.45,
                  on_correct=[{"target": "Lock", "component": "Animator", "method": "SetTrigger", "argument": "open"}]),
    ]


# Level id, scene name, builder, in play order.
LEVELS = [
    ("L1", "Level1", level_fruit_salad),
    ("L2", "Level2", level_pet_pick),
    ("L3", "Level3", level_basket),
    ("L4", "Level4", level_scratch),
    ("L5", "Level5", level_jars),
    ("L6", "Level6", level_pets_dinner),
    ("L7", "Level7", level_star_order),
    ("L8", "Level8", level_hearts),
    ("L9", "Level9", level_door),
    # The tap and timing levels, named by family.
    ("FindTheBall1", "FindTheBall1", tap_levels.level_find_the_ball_three),
    ("FindTheBall2", "FindTheBall2", tap_levels.level_find_the_ball_two_balls),
    ("FindTheBall3", "FindTheBall3", tap_levels.level_find_the_ball_fast),
    ("Rhythm1", "Rhythm1", tap_levels.level_rhythm_drum),
    ("Rhythm2", "Rhythm2", tap_levels.level_rhythm_bell),
    ("TimedTap1", "TimedTap1", tap_levels.level_timed_mole),
    ("TimedTap2", "TimedTap2", tap_levels.level_timed_photo),
    ("TimedTap3", "TimedTap3", tap_levels.level_timed_traffic_light),
    ("CutTheBeard1", "CutTheBeard1", tap_levels.level_cut_the_beard),
    ("CutTheBeard2", "CutTheBeard2", tap_levels.level_shear_the_sheep),
    ("FlipBottle1", "FlipBottle1", tap_levels.level_flip_bottle_table),
    ("FlipBottle2", "FlipBottle2", tap_levels.level_flip_bottle_stool),
]


def coming_soon():
    """After the last level: the card saying more levels are coming, under the top bar of the levels
    (the settings and the coin balance, without a level number) and their settings panel."""
    bar = top_bar()
    bar["children"] = [child for child in bar["children"] if child["name"] != "Level Label"]
    bar["children"][0]["children"].append(toggle_step("Open", objectsToToggle=["HUD/Settings Panel"]))
    card = obj("Card", components=[element([0, -40], [980, 700]), image("card")], children=[
        obj("Star", components=[element([0, 150], [260, 260]),
                                comp("Image", sprite="art/ui/coming_soon.png") if ART else
                                image("star", [1.0, 0.83, 0.3, 1])]),
        obj("Title", components=[element([0, -60], [900, 110]), label("Coming soon", 72)] +
            when("LocalizedText", textId="COMING_SOON_TITLE")),
        obj("Coming Soon", components=[element([0, -180], [900, 120]), label("More levels are on their way!", 48)] +
            when("LocalizedText", textId="COMING_SOON")),
    ])
    children = [bar, card, settings_panel()] + coin_particle()
    return {"objects": [camera()] + present(background()) + [
        obj("HUD", components=[comp("Canvas", referenceResolution=[1080, 1920])], children=children)]}


# ---------------------------------------------------------------------------------------------
# Animations shared by the answers


def clip(length, tracks):
    return {"length": length, "loop": False, "tracks": tracks}


ANIMATIONS = {
    "AnswerRight.anim.json": clip(0.35, [{"target": "Picture", "property": "Scale",
                                          "keys": [[0, [1, 1]], [0.15, [1.25, 1.25]], [0.35, [1, 1]]]}]),
    "AnswerWrong.anim.json": clip(0.4, [{"target": "Picture", "property": "Rotation",
                                         "keys": [[0, 0], [0.1, 12], [0.2, -12], [0.3, 8], [0.4, 0]]}]),
    "ScratchThin.anim.json": clip(0.2, [{"target": "Foil", "property": "Opacity", "keys": [[0, 1], [0.2, 0.55]]}]),
    "ScratchGone.anim.json": clip(0.3, [{"target": "Foil", "property": "Opacity", "keys": [[0, 0.55], [0.3, 0]]},
                                        {"target": "Foil", "property": "Active", "keys": [[0.3, False]]}]),
}


def reactions():
    return [
        {"from": "any", "to": "Right", "toSelf": True, "conditions": [{"parameter": "right", "mode": "TriggerSet"}]},
        {"from": "any", "to": "Wrong", "toSelf": True, "conditions": [{"parameter": "wrong", "mode": "TriggerSet"}]},
    ]


CONTROLLERS = {
    "Answer.controller.json": {
        "parameters": [{"name": "right", "type": "Trigger"}, {"name": "wrong", "type": "Trigger"}],
        "states": [{"name": "Idle"}, {"name": "Right", "clip": "animations/AnswerRight.anim.json"},
                   {"name": "Wrong", "clip": "animations/AnswerWrong.anim.json"}],
        "defaultState": "Idle",
        "transitions": reactions() + [{"from": "Right", "to": "Idle", "exitTime": 1},
                                      {"from": "Wrong", "to": "Idle", "exitTime": 1}],
    },
    # The foil thins at a third of the scratching and goes at the end; "right" pops the gift.
    "Scratch.controller.json": {
        "parameters": [{"name": "right", "type": "Trigger"}, {"name": "wrong", "type": "Trigger"},
                       {"name": "scratch", "type": "Float", "default": 0}],
        "states": [{"name": "Covered"}, {"name": "Thin", "clip": "animations/ScratchThin.anim.json"},
                   {"name": "Gone", "clip": "animations/ScratchGone.anim.json"},
                   {"name": "Right", "clip": "animations/AnswerRight.anim.json"},
                   {"name": "Wrong", "clip": "animations/AnswerWrong.anim.json"}],
        "defaultState": "Covered",
        "transitions": reactions() + [
            {"from": "Covered", "to": "Thin", "conditions": [{"parameter": "scratch", "mode": "Greater", "value": 0.33}]},
            {"from": "Thin", "to": "Gone", "conditions": [{"parameter": "scratch", "mode": "Greater", "value": 0.99}]},
        ],
    },
}


# ---------------------------------------------------------------------------------------------


ANIMATIONS.update(tap_levels.TAP_ANIMATIONS)
CONTROLLERS.update(tap_levels.TAP_CONTROLLERS)


def write_json(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def level_document(builder):
    shared = shared_objects()
    first = [shared[name] for name in ("Main Camera", "Background") if name in shared]
    return {"objects": first + builder() + [shared["Level Flow"], shared["HUD"]]}


def write_all():
    for _, scene, builder in LEVELS:
        write_json(CONTENT / "scenes" / (scene + ".json"), level_document(builder))
    write_json(CONTENT / "scenes" / "ComingSoon.json", coming_soon())
    write_json(CONTENT / "levels" / "Progression.json", {"type": "GameSceneProgression", "fields": {
        "miniGames": [{"sceneName": scene, "sceneId": level_id} for level_id, scene, _ in LEVELS]}})
    for name, document in {**ANIMATIONS, **CONTROLLERS, **moments.animations(GLASS_WATER_HEIGHT),
                           **moments.controllers()}.items():
        write_json(CONTENT / "animations" / name, document)


def level_scenes():
    """The scene files of every record of the scene-record list, each once, in list order."""
    records = json.loads((CONTENT / "levels" / "Progression.json").read_text(encoding="utf-8"))
    paths = []
    for record in records["fields"]["miniGames"]:
        path = CONTENT / "scenes" / (record["sceneName"] + ".json")
        if not path.is_file():
            print("make-levels: no scene file for %s (%s)" % (record["sceneId"], path.relative_to(ROOT)),
                  file=sys.stderr)
        elif path not in paths:
            paths.append(path)
    return paths


def sync_shared():
    write_json(CONTENT / "scenes" / "ComingSoon.json", coming_soon())
    for name, document in moments.frame_animations().items():  # the shared frame's own animations
        write_json(CONTENT / "animations" / name, document)
    shared = shared_objects()
    for path in level_scenes():
        document = json.loads(path.read_text(encoding="utf-8"))
        document["objects"] = [shared.get(o["name"], o) for o in document["objects"]]
        present = {o["name"] for o in document["objects"]}
        for name in SHARED:
            if name in shared and name not in present:
                document["objects"].append(shared[name])
        write_json(path, document)


store_frame.use(sys.modules[__name__])
moments.use(sys.modules[__name__])
tap_levels.use(sys.modules[__name__])

if __name__ == "__main__":
    if sys.argv[1:] == ["--all"]:
        write_all()
    elif not sys.argv[1:]:
        sync_shared()
    else:
        sys.exit(__doc__)
