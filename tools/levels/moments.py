"""The level's moments in the shared frame that tools/levels/make-levels.py writes into every level:
the lose moment (the wrong sound, a mark where the player touched, "Oops! Try again", then the
reload) and the win celebration (a burst of sparkles around the praise on the win panel), with
the animations they play, and the clips with which levels show their win in their own objects.

Built with the frame's own helpers, which make-levels.py hands over with use() before it builds.
"""

import math

# The helpers of make-levels.py this part builds with.
HELPERS = ("obj", "comp", "element", "stretch", "label", "image", "toggle_step", "when", "ui", "present", "ART",
           "PICTURES", "WHITE")


def use(frame):
    """Takes the frame's helpers from the make-levels module."""
    globals().update({name: getattr(frame, name) for name in HELPERS})


LOSE_MOMENT = "HUD/Lose Moment"
OOPS_RED = [0.94, 0.4, 0.38, 1]
# Seconds the lose moment stays before the level starts again.
LOSE_HOLD = 1.4
# Seconds between the win and the win panel: the level's own win (a lock opening, glasses
# filling) and the progress bar's last slide (0.5 s) finish before the panel covers them.
WIN_HOLD = 1.0


# ---- the lose moment ----


def lose_sequence():
    """The lose sequencer's steps: the wrong sound, the moment shown and faded in, a pause, the reload."""
    return obj("Lose", components=[comp("MiniGameSequencer", sequenceType="lose", steps=[
        "Level Flow/Lose/Buzz", "Level Flow/Lose/Show", "Level Flow/Lose/Fade", "Level Flow/Lose/Pause",
        "Level Flow/Lose/Reload"])], children=[
        obj("Buzz", components=[comp("PlayAudioStep", audioType="wrong")]),
        toggle_step("Show", objectsToEnable=[LOSE_MOMENT], objectsToDisable=["HUD/Settings Panel"]),
        obj("Fade", components=[comp("CanvasGroupStep", canvasGroup=LOSE_MOMENT, targetAlpha=1, duration=0.2)]),
        obj("Pause", components=[comp("DelayStep", delay=LOSE_HOLD)]),
        obj("Reload", components=[comp("ReloadSceneStep")]),
    ])


def lose_moment():
    """Over the level: a light veil that takes every press, the banner and the mark on the touch that lost."""
    return obj("Lose Moment", active=False, components=[stretch(), image("square", [0, 0, 0, 0.22]),
                                                        comp("UiGroup", opacity=0)], children=[
        obj("Banner", components=[element([0, -620], [900, 230]), image("card")], children=[
            obj("Oops", components=[stretch(), label("Oops! Try again", 72, OOPS_RED)] +
                when("LocalizedText", textId="LOSE_OOPS")),
        ]),
        obj("Wrong Mark", components=present(element([0, 0], [190, 190]), ui("wrong mark", pointerTarget=False)) +
            when("TouchPointMark")),
    ])


# ---- the win celebration ----

BURST_COLORS = [[0.95, 0.5, 0.68, 1], [1.0, 0.83, 0.3, 1], [0.45, 0.75, 0.95, 1], [0.38, 0.72, 0.42, 1],
                [0.98, 0.56, 0.25, 1], [0.94, 0.4, 0.38, 1]]
BURST_PIECES = 14
BURST_LENGTH = 1.2


def burst_piece(index):
    sprite = ("art/ui/particle_confetti_sparkle.png" if index % 2 == 0 else "art/ui/particle_confetti_star.png") if ART else \
        PICTURES["star" if index % 2 == 0 else "circle"]
    size = 70 if index % 3 else 96
    return obj("Piece %d" % (index + 1), components=[
        element([0, 0], [size, size]),
        comp("Image", sprite=sprite, color=BURST_COLORS[index % len(BURST_COLORS)], pointerTarget=False)])


def celebration_children():
    """The sparkles of the burst, around the praise of the win card (they fly out from around it)."""
    return [obj("Burst", components=[element([0, 330], [10, 10])],
                children=[burst_piece(i) for i in range(BURST_PIECES)])]


def celebration_animator():
    return comp("Animator", controller="animations/Celebration.controller.json")


def burst_tracks():
    tracks = [{"target": "Praise", "property": "Scale",
               "keys": [[0, [0.3, 0.3]], [0.25, [1.2, 1.2]], [0.4, [1, 1]]]}]
    for i in range(BURST_PIECES):
        angle = 2 * math.pi * (i + 0.5 * (i % 2)) / BURST_PIECES
        reach = 300 + 90 * ((i * 5) % 3)
        out = [round(math.cos(angle) * reach * 1.5), round(math.sin(angle) * reach * 0.45 + 50)]
        target = "Burst/Piece %d" % (i + 1)
        tracks += [
            {"target": target, "property": "Position",
             "keys": [[0, [round(out[0] * 0.4), round(out[1] * 0.4)]], [0.6, out],
                      [BURST_LENGTH, [round(out[0] * 1.12), out[1] - 90]]]},
            {"target": target, "property": "Scale",
             "keys": [[0, [0.3, 0.3]], [0.15, [1.15, 1.15]], [BURST_LENGTH, [0.55, 0.55]]]},
            {"target": target, "property": "Rotation", "keys": [[0, 0], [BURST_LENGTH, 200 if i % 2 else -200]]},
            {"target": target, "property": "Opacity", "keys": [[0, 1], [0.7, 1], [BURST_LENGTH, 0]]},
        ]
    return tracks


# ---- animations ----


def clip(length, tracks):
    return {"length": length, "loop": False, "tracks": tracks}


def one_shot(trigger, state, clip_path, rest="Idle", extra_states=(), extra_transitions=()):
    """A controller resting in `rest` that plays `clip_path` once on `trigger` (and stays at its end)."""
    return {"parameters": [{"name": trigger, "type": "Trigger"}] + [
                {"name": name, "type": "Trigger"} for name, _, _ in extra_states],
            "states": [{"name": rest}, {"name": state, "clip": clip_path}] + [
                {"name": name, "clip": path} for name, path, _ in extra_states],
            "defaultState": rest,
            "transitions": [{"from": rest, "to": state, "conditions": [{"parameter": trigger, "mode": "TriggerSet"}]}] +
                           [{"from": "any", "to": name, "toSelf": True,
                             "conditions": [{"parameter": name, "mode": "TriggerSet"}]}
                            for name, _, _ in extra_states] + list(extra_transitions)}


def glass_fill_tracks(glass, water_height):
    """The water rising from the glass's bottom: scaled up from nothing while its middle climbs."""
    target = glass + "/Water"
    return [{"target": target, "property": "Active", "keys": [[0, True]]},
            {"target": target, "property": "Scale", "keys": [[0, [1, 0.02]], [0.6, [1, 1]]]},
            {"target": target, "property": "Position", "keys": [[0, [0, -water_height / 2]], [0.6, [0, 0]]]}]


def frame_animations():
    """The clip and controller of the shared frame (the win celebration)."""
    return {"Celebration.anim.json": clip(BURST_LENGTH, burst_tracks()),
            "Celebration.controller.json": {"states": [{"name": "Burst", "clip": "animations/Celebration.anim.json"}],
                                            "defaultState": "Burst", "parameters": [], "transitions": []}}


def animations(water_height):
    """The clips with which levels show their win in their own objects, and the frame's."""
    return {
        **frame_animations(),
        # The door's leaf turns on its left hinge: it narrows towards the hinge, showing the doorway.
        "DoorSwing.anim.json": clip(0.5, [
            {"target": "Picture", "property": "Scale", "keys": [[0, [1, 1]], [0.5, [0.18, 1]]]},
            {"target": "Picture", "property": "Position", "keys": [[0, [0, 0]], [0.5, [-0.63, 0]]]}]),
        # The shackle springs up once the key has glided in.
        "LockOpen.anim.json": clip(0.6, [
            {"target": "Picture", "property": "Active", "keys": [[0, True], [0.3, False]]},
            {"target": "Open", "property": "Active", "keys": [[0, False], [0.3, True]]},
            {"target": "Open", "property": "Scale", "keys": [[0.3, [1, 1]], [0.45, [1.2, 1.2]], [0.6, [1, 1]]]}]),
        "GlassesFill.anim.json": clip(0.6, glass_fill_tracks("Left Glass", water_height) +
                                      glass_fill_tracks("Right Glass", water_height)),
        # Food the pet eats shrinks away into it.
        "FoodEaten.anim.json": clip(0.35, [
            {"target": "Picture", "property": "Scale", "keys": [[0, [1, 1]], [0.35, [0, 0]]]},
            {"target": "", "property": "Active", "keys": [[0, True], [0.35, False]]}]),
    }


def controllers():
    wrong = ("wrong", "animations/AnswerWrong.anim.json", None)
    return {
        "Door.controller.json": one_shot("right", "Swing", "animations/DoorSwing.anim.json", extra_states=[wrong],
                                         extra_transitions=[{"from": "wrong", "to": "Idle", "exitTime": 1}]),
        "Lock.controller.json": one_shot("open", "Opening", "animations/LockOpen.anim.json", rest="Shut"),
        "Glasses.controller.json": one_shot("right", "Filling", "animations/GlassesFill.anim.json"),
        "Food.controller.json": one_shot("eaten", "Eaten", "animations/FoodEaten.anim.json"),
    }
