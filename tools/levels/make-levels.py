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
and panel) is in store_frame.py beside this file. Python 3, standard library only.
"""

import json
import pathlib
import sys

sys.dont_write_bytecode = True  # no cache folder beside the sources
import store_frame  # noqa: E402 (after the switch above)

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
            obj("Pause", components=[comp("DelayStep", delay=0.8)]),
            toggle_step("Show", objectsToEnable=["HUD/Win Screen"], objectsToDisable=["HUD/Settings Panel"]),
            obj("Fade", components=[comp("CanvasGroupStep", canvasGroup="HUD/Win Screen", targetAlpha=1,
                                          duration=0.4)]),
        ]),
        obj("Lose", components=[comp("MiniGameSequencer", sequenceType="lose", steps=[
            "Level Flow/Lose/Buzz", "Level Flow/Lose/Pause", "Level Flow/Lose/Reload"])], children=[
            obj("Buzz", components=[comp("PlayAudioStep", audioType="wrong")]),
            obj("Pause", components=[comp("DelayStep", delay=1.2)]),
            obj("Reload", components=[comp("ReloadSceneStep")]),
        ]),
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
        return button(name, [x, 120], [340, 110], "red button", caption, text_id=text_id,
                      kind=("ToggleAudioButton", {"audioType": option,
                                                  "offImage": "HUD/Settings Panel/Card/%s/Marker" % name}),
                      marker=([130, 0], [60, 60], "off marker"))
    return obj("Settings Panel", active=False, components=[stretch(), image("square", [0, 0, 0, 0.45])], children=[
        obj("Card", components=[element([0, 0], [980, 720]), image("card")], children=[
            obj("Title", components=[element([0, 270], [800, 100]), label("Settings", 64)] + when("LocalizedText", textId="SETTINGS")),
            audio_switch("Music Button", -200, "Music", "music", "MUSIC"),
            audio_switch("Sound Button", 200, "Sound", "sfx", "SOUND"),
            obj("Languages", components=[element([0, 0], [960, 300])], children=language_buttons),
            button("Close Button", [0, -280], [300, 100], "blue button", "OK",
                   on_submitted=[{"target": "HUD/Settings Panel/Close", "method": "StartStep"}]),
        ]),
        toggle_step("Close", objectsToDisable=["HUD/Settings Panel"]),
    ])


def win_screen():
    return obj("Win Screen", active=False, components=[stretch(), image("square", [0, 0, 0, 0.5]),
                                                       comp("UiGroup", opacity=0)] +
               when("WinScreenManager", rewardedButton="HUD/Win Screen/Card/Video Button",
                    nextButton="HUD/Win Screen/Card/Next Button"), children=[
        obj("Card", components=[element([0, -80], [980, 900]), image("card")], children=[
            obj("Praise", components=[element([0, 330], [900, 110]), label("Great!", 80, [0.94, 0.4, 0.38, 1])] +
                when("PositiveText")),
            obj("Punch Line", components=[element([0, 180], [900, 160]), label("Punch line", 52)] +
                when("LocalizaedLevelText", textType="punchLine")),
            obj("Reward", components=[element([0, 40], [600, 90]), label("+100", 60, [0.96, 0.66, 0.13, 1])]),
            button("Video Button", [0, -150], [600, 130], "orange button", "x3 coins", text_id="X3_COINS"),
            button("Next Button", [0, -320], [600, 130], "green button", "Continue", text_id="CONTINUE"),
        ]),
    ])


def hud():
    children = ([top_bar()] + objectives() + store_frame.store_controls() + [settings_panel(), win_screen()] +
                store_frame.store_panel())
    if registered("MoneyParticle"):
        children.append(obj("Coin Particle", template=True, components=[
            element([0, 0], [56, 56]), ui("flying coin", pointerTarget=False),
            comp("MoneyParticle")]))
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
    "jar": (("square", [0.7, 0.85, 0.95, 0.8], 3.6), ("art/props/glass.png", 0.6)),
    "red ball": (("circle", [0.91, 0.3, 0.28, 1], 0.7), ("art/props/ball.png", 0.7)),
    "blue ball": (("circle", [0.31, 0.52, 0.86, 1], 0.7), ("art/props/ball.png", 0.7)),
    "star": (("star", [1.0, 0.83, 0.3, 1], 1.0), ("art/objects/star.png", 1.0)),
    "heart": (("star", [0.95, 0.5, 0.68, 1], 1.0), ("art/shapes/heart_red.png", 0.9)),
    "blue circle": (("circle", [0.31, 0.52, 0.86, 1], 0.8), ("art/shapes/circle_blue.png", 0.8)),
    "green square": (("square", [0.38, 0.72, 0.42, 1], 3.2), ("art/shapes/square_green.png", 0.8)),
    "yellow star": (("star", [1.0, 0.83, 0.3, 1], 0.9), ("art/objects/star.png", 0.9)),
    "cloud": (("cloud", [0.8, 0.85, 0.95, 1], 0.6), ("art/objects/cloud.png", 0.9)),
    "key": (("star", [1.0, 0.75, 0.2, 1], 0.7), ("art/props/key.png", 1.0)),
    "lock": (("square", [0.6, 0.62, 0.66, 1], 3.4), ("art/props/lock.png", 1.0)),
    "door": (("card", [0.62, 0.42, 0.26, 1], 0.33), ("art/props/door.png", 0.8)),
    "house": (("square", [0.91, 0.3, 0.28, 1], 3.6), ("art/objects/house.png", 1.0)),
    "tick": (("circle", [0.38, 0.72, 0.42, 1], 0.6), ("art/ui/icon_check.png", 0.6)),
    # The tap and timing levels.
    "cup": (("square", [0.91, 0.3, 0.28, 1], 1.6), ("art/props/cup.png", 1.0)),
    "small ball": (("circle", [0.31, 0.52, 0.86, 1], 0.45), ("art/props/ball.png", 0.45)),
    "table": (("card", [0.62, 0.42, 0.26, 1], 0.9), ("art/props/table.png", 1.0)),
    "drum": (("circle", [0.91, 0.3, 0.28, 1], 1.9), ("art/props/drum.png", 1.0)),
    "bell": (("circle", [1.0, 0.83, 0.3, 1], 1.6), ("art/props/bell.png", 1.0)),
    "beat ring": (("circle", [0.96, 0.59, 0.23, 0.5], 1.9), ("art/props/beat_ring.png", 1.0)),
    "mole": (("circle", [0.55, 0.42, 0.35, 1], 1.2), ("art/objects/mole.png", 1.0)),
    "mound back": (("circle", [0.69, 0.48, 0.32, 1], 2.2), ("art/props/mound_back.png", 1.0)),
    "mound front": (("circle", [0.69, 0.48, 0.32, 1], 2.2), ("art/props/mound_front.png", 1.0)),
    "camera button": (("circle", [0.31, 0.52, 0.86, 1], 1.2), ("art/props/camera_button.png", 1.0)),
    "viewfinder": (("square", [1, 1, 1, 0.6], 6.0), ("art/props/viewfinder.png", 1.0)),
    "traffic light": (("card", [0.29, 0.31, 0.36, 1], 0.5), ("art/props/traffic_light.png", 1.0)),
    "red lamp": (("circle", [0.94, 0.36, 0.34, 1], 0.55), ("art/shapes/circle_red.png", 0.55)),
    "yellow lamp": (("circle", [1.0, 0.79, 0.25, 1], 0.55), ("art/shapes/circle_yellow.png", 0.55)),
    "green lamp": (("circle", [0.42, 0.75, 0.37, 1], 0.55), ("art/shapes/circle_green.png", 0.55)),
    "push button": (("circle", [0.94, 0.36, 0.34, 1], 1.4), ("art/props/push_button.png", 1.0)),
    "face": (("circle", [0.95, 0.76, 0.56, 1], 1.9), ("art/objects/face.png", 1.0)),
    "beard tuft": (("cloud", [0.54, 0.35, 0.24, 1], 0.6), ("art/props/beard_tuft.png", 1.0)),
    "scissors": (("star", [0.64, 0.67, 0.71, 1], 0.9), ("art/props/scissors.png", 1.0)),
    "sheep": (("circle", [0.96, 0.78, 0.78, 1], 1.8), ("art/objects/sheep.png", 1.0)),
    "wool": (("cloud", [1, 1, 1, 1], 0.55), ("art/props/wool.png", 1.0)),
    "bottle": (("pill", [0.75, 0.89, 0.97, 1], 0.35), ("art/props/bottle.png", 1.0)),
    "glow": (("circle", [1, 1, 1, 0.8], 1.0), ("art/props/glow.png", 1.0)),
}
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


def draggable(name, position, role, home, target, candidates=(), size=1.0, radius=0.55):
    """A piece dragged onto a spot: it glides to the spot it is dropped on, or home."""
    return obj(name, position, [comp("Body2D", bodyType="Kinematic"),
                                comp("CircleCollider", radius=radius, isTrigger=True),
                                comp("TouchSelectable"), comp("TouchDrag"),
                                comp("DraggableObject", defaultAnchor=home, snapDuration=0.35),
                                comp("TriggerDetector"),
                                comp("DraggablePuzzleAnswer", draggable=name, detector=name, target=target,
                                     candidateTargets=list(candidates), answerAnimator=name,
                                     onIncorrectActions=send_home(name)),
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


def level_jars():
    """A sequence of one fill answer: a ball in each jar, kept there for a moment."""
    return [
        manager("SequencePuzzleManager", sequencedAnswers=["Jars"], canLose=False),
        obj("Jars", components=[comp("FillAnswer", detectors=["Left Jar", "Right Jar"],
                                     detectionLayer=1 << PIECE_LAYER, limitTimeColliding=2)]),
        obj("Left Jar", [-1.4, -2.2], [comp("BoxCollider", size=[1.3, 1.6], isTrigger=True),
                                       comp("TriggerDetector")], [picture("jar", 1.0, 5)]),
        obj("Right Jar", [1.4, -2.2], [comp("BoxCollider", size=[1.3, 1.6], isTrigger=True),
                                       comp("TriggerDetector")], [picture("jar", 1.0, 5)]),
        loose_piece("Red Ball", [-1.2, 1.2], ("red ball", 1.0, 20), radius=0.45),
        loose_piece("Blue Ball", [1.2, 1.2], ("blue ball", 1.0, 20), radius=0.45),
    ]


def level_pets_dinner():
    """Two collision answers in any order: the fish to the cat, the cherries to the bird."""
    def pet(name, position, role, food):
        return obj(name, position, [comp("BoxCollider", size=[1.5, 1.5], isTrigger=True), comp("TriggerDetector"),
                                    comp("CollisionPuzzleAnswer", detector=name, validTargets=[food],
                                         detectionLayer=1 << PIECE_LAYER, answerAnimator=name,
                                         onCorrectActions=[{"target": name + "/Eat", "method": "StartStep"}]),
                                    comp("Animator", controller="animations/Answer.controller.json")],
                   [picture(role, 1.2), toggle_step("Eat", objectsToDisable=[food])])

    return [
        manager("SequencePuzzleManager", sequencedAnswers=["Cat", "Bird"], mustAnswerInOrder=False, canLose=False),
        pet("Cat", [-1.4, -2.4], "cat", "Fish"),
        pet("Bird", [1.4, -2.4], "bird", "Cherries"),
        loose_piece("Fish", [-1.6, 1.2], ("fish", 0.8, 20)),
        loose_piece("Car", [0, 1.2], ("car", 0.8, 20)),
        loose_piece("Cherries", [1.6, 1.2], ("cherries", 0.8, 20)),
    ]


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
    and the door before the key is out of order. Neither loses."""
    return [
        manager("SequencePuzzleManager", sequencedAnswers=["Key", "Door"], wrongAnswers=["House"],
                mustAnswerInOrder=True, canLose=False),
        obj("Key Home", [-1.6, 1.4]),
        obj("Lock", [1.5, -0.6], [comp("BoxCollider", size=[1.0, 1.0])], [picture("lock", 0.8)]),
        tapped("Door", [0, -1.0], ("door",), radius=0.8),
        tapped("House", [1.4, 1.4], ("house",), radius=0.7),
        draggable("Key", [-1.6, 1.4], "key", "Key Home", "Lock", size=0.8, radius=0.45),
    ]


# ---------------------------------------------------------------------------------------------
# The tap and timing levels: find the ball, rhythm, timed tap, cut the beard, flip the bottle.
# Their animations are written with them (TAP_ANIMATIONS, TAP_CONTROLLERS); a child that an
# animation moves or scales holds its picture on a child "Sprite", so that the animation's keys
# are the child's own values and not the picture's size.


def sprite(name, role, position=(0, 0), size=1.0, order=10, alpha=1.0, tint=None, active=None):
    """An object showing the picture of a role at a relative size (the scale is its own)."""
    path, color, scale = look(role, size)
    color = list(tint if tint is not None else color)
    made = {"name": name, "transform": {"position": list(position), "scale": [scale, scale]},
            "components": [comp("SpriteRenderer", sprite=path, color=color[:3] + [color[3] * alpha],
                                sortingOrder=order)]}
    if active is not None:
        made["active"] = active
    return made


def holder(name, position, role, size=1.0, order=10, alpha=1.0, rotation=None):
    """An object an animation moves, turns or scales, with its picture on the child "Sprite"."""
    made = obj(name, position, children=[sprite("Sprite", role, size=size, order=order, alpha=alpha)])
    if rotation is not None:
        made["transform"]["rotation"] = rotation
    return made


def sound(name, clip):
    return obj(name, components=[comp("AudioSource", clip=clip)])


def track(target, prop, keys):
    return {"target": target, "property": prop, "keys": keys}


def call(time, method, target=None):
    made = {"time": time, "method": method}
    if target is not None:
        made["target"] = target
    return made


def anim(length, tracks, events=(), loop=False):
    made = {"length": length, "loop": loop, "tracks": tracks}
    if events:
        made["events"] = list(events)
    return made


def when_set(trigger):
    return {"parameter": trigger, "mode": "TriggerSet"}


def from_any(to, trigger, to_self=False):
    made = {"from": "any", "to": to, "conditions": [when_set(trigger)]}
    if to_self:
        made["toSelf"] = True
    return made


def at_end(source, to, *conditions):
    made = {"from": source, "to": to, "exitTime": 1}
    if conditions:
        made["conditions"] = list(conditions)
    return made


TAP_ANIMATIONS = {}
TAP_CONTROLLERS = {}

# Reactions of a tapped thing's "Picture": a happy bounce with its "Flash" glowing, and a sad grey
# droop. The quick pop and the shake of the answers serve for a hit and a miss.
TAP_ANIMATIONS["Cheer.anim.json"] = anim(0.8, [
    track("Picture", "Scale", [[0, [1, 1]], [0.15, [1.2, 1.2]], [0.3, [0.95, 0.95]], [0.45, [1.1, 1.1]], [0.8, [1, 1]]]),
    track("Flash", "Opacity", [[0, 0], [0.15, 0.9], [0.8, 0.35]])])
TAP_ANIMATIONS["Sad.anim.json"] = anim(0.6, [
    track("Picture", "Rotation", [[0, 0], [0.1, 10], [0.2, -10], [0.3, 6], [0.6, -4]]),
    track("Picture/Sprite", "Color", [[0, [1, 1, 1]], [0.6, [0.62, 0.64, 0.7]]])])


# ---- find the ball ----

# The cups lift at the start, long enough to see where the ball is, and come down before the
# shuffle; "uncover" lifts one for good. The lift is heard.
CUP_LIFT = 0.85
CUP_Y = -0.7
TAP_ANIMATIONS["CupPeek.anim.json"] = anim(1.3, [
    track("Lid", "Position", [[0, [0, 0]], [0.2, [0, CUP_LIFT]], [1.0, [0, CUP_LIFT]], [1.3, [0, 0]]])],
    [call(0, "Play", "Lift Sound")])
TAP_ANIMATIONS["CupLift.anim.json"] = anim(0.25, [track("Lid", "Position", [[0, [0, 0]], [0.25, [0, CUP_LIFT]]])],
                                           [call(0, "Play", "Lift Sound")])
TAP_CONTROLLERS["Cup.controller.json"] = {
    "parameters": [{"name": "uncover", "type": "Trigger"}],
    "states": [{"name": "Peek", "clip": "animations/CupPeek.anim.json"}, {"name": "Down"},
               {"name": "Lifted", "clip": "animations/CupLift.anim.json"}],
    "defaultState": "Peek",
    "transitions": [from_any("Lifted", "uncover"), at_end("Peek", "Down")],
}


def cup(name, x, size, ball):
    """A cup: the object the shuffle moves carries the collider and the animator; its child "Lid"
    (the cup itself) lifts off the ball, which it hides when it has one."""
    children = [obj("Lid", children=[sprite("Sprite", "cup", size=size, order=12)]),
                sound("Lift Sound", "sounds/cup_lift.wav")]
    if ball:
        children.insert(0, sprite("Ball", "small ball", (0, -0.5 * size), size=size, order=10))
    return obj(name, [x, CUP_Y], [comp("BoxCollider", size=[1.25 * size, 1.6 * size]),
                                 comp("FindTheBallCup", cupAnimator=name),
                                 comp("Animator", controller="animations/Cup.controller.json")], children)


def find_the_ball(xs, size, balls, **timing):
    """The cups at `xs` on a table, a ball under those numbered in `balls`. A lost level lifts the
    cups that hid a ball, so that the player sees where it was."""
    names = ["Cup %d" % (index + 1) for index in range(len(xs))]
    right = [names[index] for index in balls]
    wrong = [name for name in names if name not in right]
    reveal = [{"target": name, "component": "Animator", "method": "SetTrigger", "argument": "uncover"}
              for name in right]
    return [
        obj("Game", components=[comp("FindTheBallManager", wrongCups=wrong, rightCups=right, **timing),
                                comp("LevelManagerEventListener", OnLevelFailed=reveal)]),
        sprite("Table", "table", (0, CUP_Y - 0.8 * size - 0.25), size=1.1, order=5),
    ] + [cup(name, x, size, index in balls) for index, (name, x) in enumerate(zip(names, xs))]


def level_find_the_ball_three():
    """One ball under three cups, the shuffle's defaults."""
    return find_the_ball([-1.7, 0, 1.7], 0.9, [1])


def level_find_the_ball_two_balls():
    """Two balls under five cups: more and quicker swaps, two at a time."""
    return find_the_ball([-2.2, -1.1, 0, 1.1, 2.2], 0.72, [1, 3], numberOfSwitches=6, switchDuration=0.6,
                         minSimultaneous=2, maxSimultaneous=2)


def level_find_the_ball_fast():
    """One ball under four cups and many fast swaps."""
    return find_the_ball([-1.95, -0.65, 0.65, 1.95], 0.8, [0], numberOfSwitches=8, switchDuration=0.45)


# ---- rhythm ----

RING_FROM = 3.2  # the beat ring's scale when it appears; it closes in to RING_TO on the beat
RING_TO = 1.25
BEAT_WINDOW = 0.44  # seconds round each beat in which a press counts


def beat_keys(beat, fade=0.28):
    """The ring's scale and opacity keys closing in on one beat and fading `fade` s after it."""
    after = round(beat + fade, 3)
    scale = [[beat - 0.7, [RING_FROM, RING_FROM]], [beat, [RING_TO, RING_TO]], [after, [1.0, 1.0]]]
    opacity = [[beat - 0.7, 0], [beat - 0.45, 1], [beat, 1], [after, 0]]
    return scale, opacity


def beat_calls(beat):
    return [call(beat - BEAT_WINDOW / 2, "StartExpecting"), call(beat, "Play", "Beat Sound"),
            call(beat + BEAT_WINDOW / 2, "StopExpecting")]


def beat_song(first, period, beats):
    """A song of `beats` beats that then stops the object and loses the level."""
    scale, opacity, events = [], [], []
    for index in range(beats):
        beat = round(first + index * period, 3)
        more_scale, more_opacity = beat_keys(beat)
        scale += more_scale
        opacity += more_opacity
        events += beat_calls(beat)
    end = round(first + (beats - 1) * period + 0.6, 3)
    events += [call(end, "Stop"), call(end + 0.1, "Lose")]
    return anim(end + 0.2, [track("Ring", "Scale", scale), track("Ring", "Opacity", opacity)], events)


def beat_loop(period):
    """One beat that loops until the presses are done."""
    beat = round(period * 0.7, 3)
    scale, opacity = beat_keys(beat, min(0.28, period - beat - 0.02))
    scale = [[0, [RING_FROM, RING_FROM]]] + scale[1:]
    opacity = [[0, 0]] + opacity[1:]
    return anim(period, [track("Ring", "Scale", scale), track("Ring", "Opacity", opacity)], beat_calls(beat),
                loop=True)


TAP_ANIMATIONS["DrumSong.anim.json"] = beat_song(1.5, 1.0, 6)
TAP_ANIMATIONS["BellBeat.anim.json"] = beat_loop(0.9)
TAP_ANIMATIONS["BeatDone.anim.json"] = anim(0.2, [track("Ring", "Opacity", [[0, 0]])])


def beat_controller(clip):
    """The beat's own animator: it plays until the level is decided (the level's success or fail)."""
    return {"parameters": [{"name": "success", "type": "Trigger"}, {"name": "fail", "type": "Trigger"}],
            "states": [{"name": "Beat", "clip": clip}, {"name": "Done", "clip": "animations/BeatDone.anim.json"}],
            "transitions": [from_any("Done", "success"), from_any("Done", "fail")]}


TAP_CONTROLLERS["DrumSong.controller.json"] = beat_controller("animations/DrumSong.anim.json")
TAP_CONTROLLERS["BellBeat.controller.json"] = beat_controller("animations/BellBeat.anim.json")


def rhythm_reactions(misses_lose):
    """The instrument's reactions to each counted press, each miss, the win and the loss. Where a
    miss does not lose, the miss's shake ends back at rest and takes the "lose" the miss set."""
    states = [{"name": "Idle"}, {"name": "Hit", "clip": "animations/AnswerRight.anim.json"},
              {"name": "Missed", "clip": "animations/AnswerWrong.anim.json"},
              {"name": "Win", "clip": "animations/Cheer.anim.json"}]
    transitions = [from_any("Hit", "progress", True), from_any("Missed", "missed", True), from_any("Win", "win"),
                   at_end("Hit", "Idle")]
    if misses_lose:
        states.append({"name": "Sad", "clip": "animations/Sad.anim.json"})
        transitions += [from_any("Sad", "lose"), at_end("Missed", "Idle")]
    else:
        transitions.append(at_end("Missed", "Idle", when_set("lose")))
    return {"parameters": [{"name": name, "type": "Trigger"} for name in ("progress", "missed", "win", "lose")],
            "states": states, "transitions": transitions}


TAP_CONTROLLERS["DrumReaction.controller.json"] = rhythm_reactions(True)
TAP_CONTROLLERS["BellReaction.controller.json"] = rhythm_reactions(False)


def rhythm(role, size, beat, reactions, beat_sound, taps, can_die, can_fail):
    """The instrument the player presses, the beat ring that closes in on it, the beat's sound.
    The beat's animator sits with the manager and the rhythm object, so that its events reach
    them (the windows, and the song's end)."""
    return [obj("Game", components=[
        comp("RythmGameManager", rythmObject="Game", canDie=can_die),
        comp("RythmObject", rythmAnimator="Game/Instrument", numberOfTaps=taps, tappableObject="Game/Instrument",
             canFail=can_fail),
        comp("Animator", controller=beat),
        comp("LevelEventsAnimator", animator="Game")], children=[
        obj("Instrument", [0, -1.2], [comp("CircleCollider", radius=1.25), comp("TappableObject"),
                                       comp("Animator", controller=reactions)],
            [obj("Picture", children=[sprite("Sprite", role, size=size, order=10)]),
             sprite("Flash", "glow", size=2.6, order=9, alpha=0)]),
        sprite("Ring", "beat ring", (0, -1.2), size=RING_TO, order=14, alpha=0),
        sound("Beat Sound", beat_sound)])]


def level_rhythm_drum():
    """A song of six beats on a drum: four must be hit, and one press off the beat loses."""
    return rhythm("drum", 1.3, "animations/DrumSong.controller.json", "animations/DrumReaction.controller.json",
                  "sounds/beat_drum.wav", 4, True, True)


def level_rhythm_bell():
    """A bell that rings on and on: six hits win, and presses off the beat only cost a wrong sound."""
    return rhythm("bell", 1.35, "animations/BellBeat.controller.json", "animations/BellReaction.controller.json",
                  "sounds/beat_bell.wav", 6, False, False)


# ---- timed tap ----

def catch_controller(name, success_clip, fail_clip, again):
    """A catchable object's animator: its loop marks the catchable moments; "success" ends it, and
    "fail" plays a miss that, `again`, goes back to the loop."""
    transitions = [from_any("Caught", "success"), from_any("Missed", "fail", True)]
    if again:
        transitions.append(at_end("Missed", "Loop"))
    return {"parameters": [{"name": "success", "type": "Trigger"}, {"name": "fail", "type": "Trigger"}],
            "states": [{"name": "Loop", "clip": "animations/%sLoop.anim.json" % name},
                       {"name": "Caught", "clip": success_clip}, {"name": "Missed", "clip": fail_clip}],
            "transitions": transitions}


MOLE_DOWN = [0, -0.4]  # in the hole, below the front of the mound
MOLE_UP = [0, 0.95]
TAP_ANIMATIONS["MoleLoop.anim.json"] = anim(2.4, [
    track("Mole", "Position", [[0, MOLE_DOWN], [0.9, MOLE_DOWN], [1.05, MOLE_UP], [1.85, MOLE_UP], [2.0, MOLE_DOWN]])],
    [call(0, "SetCatchUnready"), call(1.0, "SetCatchReady"), call(1.9, "SetCatchUnready")], loop=True)
TAP_ANIMATIONS["MoleBonked.anim.json"] = anim(0.6, [
    track("Mole", "Position", [[0, MOLE_UP]]),
    track("Mole/Picture", "Scale", [[0, [1, 1]], [0.1, [1.2, 0.6]], [0.4, [1.05, 0.85]]]),
    track("Stars", "Opacity", [[0, 0], [0.1, 1], [0.6, 0.6]])],
    [call(0, "Play", "Bonk Sound")])
# Too early or too late: the mole ducks and the mound shakes, then it tries again.
TAP_ANIMATIONS["MoleMissed.anim.json"] = anim(0.5, [
    track("Mole", "Position", [[0, MOLE_DOWN]]),
    track("Mound", "Rotation", [[0, 0], [0.1, 4], [0.2, -4], [0.3, 2], [0.4, 0]])],
    [call(0, "SetCatchUnready")])
TAP_CONTROLLERS["Mole.controller.json"] = catch_controller("Mole", "animations/MoleBonked.anim.json",
                                                           "animations/MoleMissed.anim.json", True)


def catchable(name, position, collider, controller, children):
    return obj(name, position, [collider, comp("TimedTapObject", catchAnimator=name),
                                comp("Animator", controller=controller)], children)


def level_timed_mole():
    """A mole peeks out of its hole now and then: bonk it while it is out; a miss only costs a
    wrong sound."""
    return [
        manager("TimedTapManager", tapObject="Mole Hole", canLose=False),
        catchable("Mole Hole", [0, -1.5], comp("BoxCollider", size=[2.2, 2.6], offset=[0, 0.25]),
                  "animations/Mole.controller.json", [
                      sprite("Back", "mound back", size=0.85, order=5),
                      obj("Mole", MOLE_DOWN, children=[holder("Picture", [0, 0], "mole", 0.85, 6)]),
                      holder("Mound", [0, 0], "mound front", 0.85, 7),
                      sprite("Stars", "glow", (0, 1.7), size=1.8, order=8, alpha=0, tint=[1.0, 0.85, 0.3, 1]),
                      sound("Bonk Sound", "sounds/bonk.wav")]),
    ]


FRAME_Y = 3.4  # the viewfinder above the camera button
BIRD_PERIOD = 3.2


def bird_at(t):
    """The bird's place: across the screen in one period, bobbing."""
    return [round(-4.5 + 9.0 * t / BIRD_PERIOD, 3), FRAME_Y + (0.25 if round(t / 0.8) % 2 else 0.0)]


TAP_ANIMATIONS["PhotoLoop.anim.json"] = anim(BIRD_PERIOD, [
    track("Bird", "Position", [[t, bird_at(t)] for t in (0, 0.8, 1.6, 2.4, 3.2)])],
    [call(0, "SetCatchUnready"), call(1.44, "SetCatchReady"), call(1.76, "SetCatchUnready")], loop=True)


def photo_clip(frame_tint):
    return anim(0.6, [track("Flash", "Opacity", [[0, 0], [0.05, 1], [0.6, 0]]),
                      track("Frame", "Color", [[0, [1, 1, 1]], [0.1, frame_tint]]),
                      track("Picture", "Scale", [[0, [1, 1]], [0.08, [0.85, 0.85]], [0.25, [1, 1]]])],
                [call(0, "SetCatchUnready"), call(0, "Play", "Shutter Sound")])


TAP_ANIMATIONS["PhotoTaken.anim.json"] = photo_clip([0.55, 1, 0.6])
TAP_ANIMATIONS["PhotoMissed.anim.json"] = photo_clip([1, 0.5, 0.5])
TAP_CONTROLLERS["Photo.controller.json"] = catch_controller("Photo", "animations/PhotoTaken.anim.json",
                                                            "animations/PhotoMissed.anim.json", False)


def level_timed_photo():
    """A bird flies past the camera's frame: press the camera while it is inside (a third of a
    second); a photo without the bird loses."""
    return [
        manager("TimedTapManager", tapObject="Camera", canLose=True),
        catchable("Camera", [0, -2.9], comp("CircleCollider", radius=0.75), "animations/Photo.controller.json", [
            holder("Picture", [0, 0], "camera button", 1.2, 10),
            sprite("Frame", "viewfinder", (0, FRAME_Y), size=0.85, order=15),
            obj("Bird", bird_at(0), children=[sprite("Sprite", "bird", size=0.75, order=12)]),
            sprite("Flash", "glow", (0, FRAME_Y), size=3.0, order=16, alpha=0),
            sound("Shutter Sound", "sounds/shutter.wav")]),
    ]


LAMPS = {"Red": 0.92, "Yellow": 0.0, "Green": -0.92}  # above and below the light's middle
LIGHT_Y = 3.55
DIM = 0.15


def lamp_keys(on, length):
    """Opacity keys of a lamp that is lit during the spans `on`."""
    keys = [[0, 1 if any(start == 0 for start, _ in on) else DIM]]
    for start, end in on:
        if start > 0:
            keys += [[round(start - 0.01, 3), DIM], [start, 1]]
        if end < length:
            keys += [[round(end - 0.01, 3), 1], [end, DIM]]
    return keys


TAP_ANIMATIONS["TrafficLightLoop.anim.json"] = anim(3.0, [
    track("Red", "Opacity", lamp_keys([(0, 1.6), (2.8, 3.0)], 3.0)),
    track("Yellow", "Opacity", lamp_keys([(1.6, 2.2)], 3.0)),
    track("Green", "Opacity", lamp_keys([(2.2, 2.8)], 3.0))],
    [call(0, "SetCatchUnready"), call(2.2, "SetCatchReady"), call(2.8, "SetCatchUnready")], loop=True)


def light_clip(lit, blink, sound_target=None):
    tracks = [track(name, "Opacity", [[0, 1 if name == lit else DIM]]) for name in LAMPS if name != lit]
    tracks += [track(lit, "Opacity", blink),
               track("Picture", "Scale", [[0, [1, 1]], [0.08, [1.05, 0.8]], [0.25, [1, 1]]])]
    events = [call(0, "SetCatchUnready")] + ([call(0, "Play", sound_target)] if sound_target else [])
    return anim(0.9, tracks, events)


TAP_ANIMATIONS["TrafficLightGo.anim.json"] = light_clip(
    "Green", [[0, 1], [0.15, 0.4], [0.3, 1], [0.45, 0.4], [0.6, 1]], "Ding Sound")
TAP_ANIMATIONS["TrafficLightStop.anim.json"] = light_clip("Red", [[0, 1], [0.2, 0.5], [0.4, 1]])
TAP_CONTROLLERS["TrafficLight.controller.json"] = catch_controller(
    "TrafficLight", "animations/TrafficLightGo.anim.json", "animations/TrafficLightStop.anim.json", False)


def level_timed_traffic_light():
    """A traffic light goes red, yellow, green: press the big button on green; on red or yellow
    the level is lost."""
    return [
        manager("TimedTapManager", tapObject="Button", canLose=True),
        catchable("Button", [0, -2.9], comp("BoxCollider", size=[1.9, 1.3]), "animations/TrafficLight.controller.json",
                  [holder("Picture", [0, 0], "push button", 1.0, 10),
                   sprite("Light", "traffic light", (0, LIGHT_Y), size=1.05, order=12)] +
                  [sprite(name, name.lower() + " lamp", (0, LIGHT_Y + dy), size=1.17, order=13,
                          alpha=1 if name == "Red" else DIM) for name, dy in LAMPS.items()] +
                  [sound("Ding Sound", "sounds/beat_bell.wav")]),
    ]


# ---- cut the beard ----

def stage_animations(prefix, pieces, homes, scissors_spots, stages_with_snips):
    """The clips and the controller of a beard cut in len(pieces) stages, the first piece first:
    each stage's clip drops the piece just cut (it falls, shrinks and goes) and snips the scissors
    at the next piece; with `stages_with_snips` every tap before a stage is complete snips too.
    The last stage gives way to the cheer once "win" is set."""
    count = len(pieces)

    def look_at(stage, falling):
        tracks = []
        for index, piece in enumerate(pieces):
            home = homes[index]
            if index < stage - 1 or (index == stage - 1 and not falling):
                tracks.append(track(piece, "Active", [[0, False]]))
            elif index == stage - 1:
                tracks += [track(piece, "Position", [[0, home], [0.5, [home[0] + 0.3, home[1] - 1.6]]]),
                           track(piece, "Scale", [[0, [1, 1]], [0.5, [0.6, 0.6]]]),
                           track(piece, "Active", [[0, True], [0.5, False]])]
            else:
                tracks += [track(piece, "Active", [[0, True]]), track(piece, "Position", [[0, home]]),
                           track(piece, "Scale", [[0, [1, 1]]])]
        spot = scissors_spots[min(stage, count - 1)]
        tracks += [track("Scissors", "Position", [[0, spot]]),
                   track("Scissors", "Active", [[0, stage < count]]),
                   track("Scissors/Sprite", "Rotation", [[0, 0], [0.08, -28], [0.18, 0]] if falling or stage == 0
                         else [[0, 0]])]
        return tracks

    clips = {}
    for stage in range(count + 1):
        snip = [call(0, "Play", "Snip Sound")] if stage > 0 else []
        clips["%sStage%d.anim.json" % (prefix, stage)] = anim(0.5, look_at(stage, stage > 0), snip)
        if stages_with_snips and stage < count:
            tracks = [t for t in look_at(stage, False) if t["target"] != "Scissors/Sprite"]
            tracks.append(track("Scissors/Sprite", "Rotation", [[0, 0], [0.08, -28], [0.18, 0]]))
            clips["%sSnip%d.anim.json" % (prefix, stage)] = anim(0.3, tracks, [call(0, "Play", "Snip Sound")])
    clips["%sDone.anim.json" % prefix] = anim(0.8, [
        track("Shine", "Opacity", [[0, 0], [0.2, 0.9], [0.8, 0.5]]),
        track("Picture", "Scale", [[0, [1, 1]], [0.2, [1.08, 1.08]], [0.4, [0.97, 0.97]], [0.8, [1, 1]]])])

    states = [{"name": "Stage%d" % stage, "clip": "animations/%sStage%d.anim.json" % (prefix, stage)}
              for stage in range(count + 1)]
    transitions = []
    for stage in range(count):
        advance = [{"parameter": "stage", "mode": "Equal", "value": stage + 1}, when_set("tap")]
        sources = ["Stage%d" % stage] + (["Snip%d" % stage] if stages_with_snips else [])
        for source in sources:
            transitions.append({"from": source, "to": "Stage%d" % (stage + 1), "conditions": advance})
        if stages_with_snips:
            states.append({"name": "Snip%d" % stage, "clip": "animations/%sSnip%d.anim.json" % (prefix, stage)})
            for source in sources:
                transitions.append({"from": source, "to": "Snip%d" % stage, "conditions": [when_set("tap")]})
    states.append({"name": "Done", "clip": "animations/%sDone.anim.json" % prefix})
    transitions.append({"from": "Stage%d" % count, "to": "Done",
                        "conditions": [{"parameter": "win", "mode": "BoolIs", "value": True}]})
    controller = {"parameters": [{"name": "stage", "type": "Int", "default": 0},
                                 {"name": "win", "type": "Bool", "default": False},
                                 {"name": "tap", "type": "Trigger"}],
                  "states": states, "defaultState": "Stage0", "transitions": transitions}
    return clips, controller


BEARD_TUFTS = ["Tuft 4", "Tuft 3", "Tuft 2", "Tuft 1"]  # cut from the bottom up
BEARD_HOMES = [[0, -1.4], [0, -0.85], [0, -0.3], [0, 0.25]]
_clips, _controller = stage_animations("Beard", BEARD_TUFTS, BEARD_HOMES,
                                       [[1.05, y] for _, y in BEARD_HOMES], False)
TAP_ANIMATIONS.update(_clips)
TAP_CONTROLLERS["Beard.controller.json"] = _controller

SHEEP_WOOL = ["Wool Left", "Wool Right"]
SHEEP_HOMES = [[-0.05, -0.05], [0.75, -0.05]]
_clips, _controller = stage_animations("Sheep", SHEEP_WOOL, SHEEP_HOMES, [[-0.05, 1.1], [0.75, 1.1]], True)
TAP_ANIMATIONS.update(_clips)
TAP_CONTROLLERS["Sheep.controller.json"] = _controller


def beard(name, position, collider, controller, target, taps, pictures, scissors_turn):
    """The object the player taps quickly: the beard (or wool) in pieces, the scissors that snip
    (turned so that their blades point at the pieces), their sound and the shine of the end."""
    return obj(name, position, [collider,
                                comp("BeardObject", stagesAnimator=name, targetStage=target, tapsToProgress=taps),
                                comp("Animator", controller=controller)],
               pictures + [holder("Scissors", [0, 0], "scissors", 0.8, 18, rotation=scissors_turn),
                           sprite("Shine", "glow", (0, 0.6), size=3.2, order=8, alpha=0, tint=[1, 0.95, 0.7, 1]),
                           sound("Snip Sound", "sounds/snip.wav")])


def level_cut_the_beard():
    """A long beard of four tufts: one quick tap cuts each."""
    tufts = [obj(tuft, home, children=[sprite("Sprite", "beard tuft", size=1.1, order=15 - index)])
             for index, (tuft, home) in enumerate(zip(reversed(BEARD_TUFTS), reversed(BEARD_HOMES)))]
    return [
        manager("CutTheBeardManager", beard="Beard"),
        beard("Beard", [0, -0.3], comp("BoxCollider", size=[1.9, 2.5], offset=[0, -0.6]),
              "animations/Beard.controller.json", 4, 1,
              [holder("Picture", [0, 1.35], "face", 1.0, 16)] + tufts, 180),
    ]


def level_shear_the_sheep():
    """A woolly sheep: three quick taps shear each side."""
    def wool(name, home, puffs):
        return obj(name, home, children=[sprite("Puff %d" % (index + 1), "wool", spot, size=0.7, order=12 + index)
                                         for index, spot in enumerate(puffs)])
    return [
        manager("CutTheBeardManager", beard="Sheep"),
        beard("Sheep", [0, -1.1], comp("BoxCollider", size=[3.4, 2.6], offset=[0.1, 0.1]),
              "animations/Sheep.controller.json", 2, 3,
              [holder("Picture", [0, 0], "sheep", 1.5, 10),
               wool("Wool Left", SHEEP_HOMES[0], [[0.05, 0.25], [0.25, -0.2], [-0.05, -0.25]]),
               wool("Wool Right", SHEEP_HOMES[1], [[0.0, 0.25], [0.3, -0.15], [-0.1, -0.3]])], -75),
    ]


# ---- flip the bottle ----

TAP_ANIMATIONS["BottleWin.anim.json"] = anim(0.8, [
    track("Shine", "Opacity", [[0, 0], [0.2, 0.9], [0.8, 0.5]]),
    track("Picture", "Scale", [[0, [1, 1]], [0.15, [1.12, 0.9]], [0.35, [0.95, 1.06]], [0.6, [1, 1]]])])
TAP_CONTROLLERS["Bottle.controller.json"] = {
    "parameters": [{"name": "win", "type": "Bool", "default": False}],
    "states": [{"name": "Idle"}, {"name": "Win", "clip": "animations/BottleWin.anim.json"}],
    "transitions": [{"from": "Idle", "to": "Win", "conditions": [{"parameter": "win", "mode": "BoolIs", "value": True}]}],
}
GRIP = "levels/BottleGrip.json"


def bottle(position, spin, gravity):
    """The bottle: a dynamic body spinning at `spin` degrees a second and falling at `gravity`
    times the world's gravity. Its bottom detector is narrower than its body's, which reaches
    nearly as low: the bottom touches first only when the bottle lands within about 30° of upright."""
    return obj("Bottle", position, [
        comp("Body2D", mass=2.5, gravityScale=gravity, angularDrag=0),
        comp("BottleObject", winArea="Bottle/Bottom", loseArea="Bottle/Body", touchManager="Control",
             rotationAngle=spin),
        comp("Animator", controller="animations/Bottle.controller.json")], [
        holder("Picture", [0, 0], "bottle", 1.0, 12),
        obj("Bottom", [0, -0.86], [comp("BoxCollider", size=[0.3, 0.1], sharedMaterial=GRIP),
                                   comp("CollisionDetection")]),
        obj("Body", [0, 0.0], [comp("BoxCollider", size=[0.5, 1.7], sharedMaterial=GRIP),
                               comp("CollisionDetection")]),
        sprite("Shine", "glow", size=2.4, order=11, alpha=0, tint=[1, 0.95, 0.7, 1])])


def floor(name, position, size):
    """A table tagged "Floor" (the bottle's landings count on it), its top 0.36 × size above its middle."""
    top = 0.36 * size
    return obj(name, position, [comp("BoxCollider", size=[5.0 * size, 0.3], offset=[0, top - 0.15],
                                     sharedMaterial=GRIP)],
               [sprite("Sprite", "table", size=size, order=5)], tag="Floor")


def level_flip_bottle_table():
    """The bottle tumbles slowly down onto a wide table: one tap at the right moment lands it
    standing."""
    return [
        manager("FlipBottleManager", bottle="Bottle"),
        obj("Control", components=[comp("TouchToJump", rb="Bottle")]),
        floor("Table", [0, -3.6], 1.1),
        bottle([0, 1.5], 150, 0.35),
    ]


def level_flip_bottle_stool():
    """A quicker spin and a faster fall onto a small stool (the floor below counts too)."""
    return [
        manager("FlipBottleManager", bottle="Bottle"),
        obj("Control", components=[comp("TouchToJump", rb="Bottle")]),
        floor("Ground", [0, -4.6], 1.1),
        floor("Stool", [0, -2.4], 0.45),
        bottle([0, 1.6], 180, 0.4),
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
    ("FindTheBall1", "FindTheBall1", level_find_the_ball_three),
    ("FindTheBall2", "FindTheBall2", level_find_the_ball_two_balls),
    ("FindTheBall3", "FindTheBall3", level_find_the_ball_fast),
    ("Rhythm1", "Rhythm1", level_rhythm_drum),
    ("Rhythm2", "Rhythm2", level_rhythm_bell),
    ("TimedTap1", "TimedTap1", level_timed_mole),
    ("TimedTap2", "TimedTap2", level_timed_photo),
    ("TimedTap3", "TimedTap3", level_timed_traffic_light),
    ("CutTheBeard1", "CutTheBeard1", level_cut_the_beard),
    ("CutTheBeard2", "CutTheBeard2", level_shear_the_sheep),
    ("FlipBottle1", "FlipBottle1", level_flip_bottle_table),
    ("FlipBottle2", "FlipBottle2", level_flip_bottle_stool),
]


def coming_soon():
    return {"objects": [
        camera()] + present(background()) + [
        obj("UI", components=[comp("Canvas", referenceResolution=[1080, 1920])], children=[
            obj("Card", components=[element([0, 0], [980, 700]), image("card")], children=[
                obj("Star", components=[element([0, 150], [260, 260]),
                                        comp("Image", sprite="art/ui/coming_soon.png") if ART else
                                        image("star", [1.0, 0.83, 0.3, 1])]),
                obj("Title", components=[element([0, -60], [900, 110]), label("Coming soon", 72)] +
                    when("LocalizedText", textId="COMING_SOON_TITLE")),
                obj("Coming Soon", components=[element([0, -180], [900, 120]),
                                               label("More levels are on their way!", 48)] +
                    when("LocalizedText", textId="COMING_SOON")),
            ]),
        ]),
    ]}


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


ANIMATIONS.update(TAP_ANIMATIONS)
CONTROLLERS.update(TAP_CONTROLLERS)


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
    for name, document in {**ANIMATIONS, **CONTROLLERS}.items():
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

if __name__ == "__main__":
    if sys.argv[1:] == ["--all"]:
        write_all()
    elif not sys.argv[1:]:
        sync_shared()
    else:
        sys.exit(__doc__)
