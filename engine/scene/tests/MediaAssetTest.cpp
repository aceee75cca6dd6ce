// Sounds, animation clips and animator controllers as assets: named by scenes and fields, loaded
// once, written back as content paths, and every problem in their files reported where it is.
//
// Sections:
//   fixture                a component with media fields, a board's clips, controller and scene
//   scenes                 a scene with a sound and an animator, played and written back
//   sharing and errors     a clip named twice loaded once; sounds cut short or of a foreign format
//   animation file errors  a table of broken clips and controllers, each problem with its place
//   registration           the test component's type and fields

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/scene/SceneWriter.h"
#include "engine/scene/tests/ContentFixture.h"
#include "engine/testing/OggFixture.h"
#include "engine/tests/EngineTestTypes.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- fixture ----

// Fields of the media asset types, alone and in lists.
class Jukebox : public Component {
public:
    // Has the same asset type as AudioSource's clip, so a test can compare the two pointers to see
    // whether one path gave one shared asset.
    std::shared_ptr<const AudioClip> sound;
    // A list lets errors and written paths be checked per element, as in "playlist[1]".
    std::vector<std::shared_ptr<const AudioClip>> playlist;
    std::shared_ptr<const AnimationClip> clip;
    std::shared_ptr<const AnimatorController> controller;
};

// A board that sways while idle and pops on a trigger: the pop's events call the probe beside
// the animator, and the probe's action list sets the trigger.
constexpr std::string_view kIdle = R"({"length": 1, "loop": true,
    "tracks": [{"target": "Lid", "property": "Rotation", "keys": [[0, 0], [0.5, 90], [1, 0]]}],
    "events": [{"time": 0, "method": "Ping"}]})";
// Both events sit at 0.25, the moment the scale peaks and the lid turns inactive, so one stop in
// time can check all of them. The scale keys mix two and three numbers on purpose, since both
// forms are accepted.
constexpr std::string_view kPop = R"({"length": 0.5,
    "tracks": [{"property": "Scale", "keys": [[0, [1, 1]], [0.25, [2, 2, 1]], [0.5, [1, 1]]]},
               {"target": "Lid", "property": "Active", "keys": [[0, true], [0.25, false]]},
               {"target": "Lid", "property": "Opacity", "keys": [[0, 1], [0.5, 0]]},
               {"property": "Color", "keys": [[0, [1, 0, 0]]]}],
    "events": [{"time": 0.25, "method": "Add", "argument": 3}, {"time": 0.25, "method": "Say", "argument": "pop"}]})";
// Pop runs at speed 2, so its clip of 0.5 seconds is over after 0.25 seconds of game time, and
// exitTime 1 then leads back to Idle. The transition from "any" needs Level above 5; Level starts
// at 2 and no test raises it, so it is loaded and checked but does not fire.
constexpr std::string_view kBoard = R"({
    "parameters": [{"name": "Pop", "type": "Trigger"}, {"name": "Level", "type": "Int", "default": 2}],
    "states": [{"name": "Idle", "clip": "animations/Idle.anim.json"},
               {"name": "Pop", "clip": "animations/Pop.anim.json", "speed": 2}],
    "defaultState": "Idle",
    "transitions": [{"from": "Idle", "to": "Pop", "conditions": [{"parameter": "Pop", "mode": "TriggerSet"}]},
                    {"from": "Pop", "to": "Idle", "exitTime": 1},
                    {"from": "any", "to": "Idle", "conditions": [{"parameter": "Level", "mode": "Greater", "value": 5}]}]})";
// "sounds/pop.wav" is named three times, and the controller and the Pop clip are each reached by
// two routes, which gives the sharing checks something to compare. The order of the components
// matters: the write-back test looks them up by index.
constexpr std::string_view kScene = R"({"objects": [{"name": "Board",
    "components": [
      {"type": "Animator", "fields": {"controller": "animations/Board.controller.json"}},
      {"type": "AudioSource", "fields": {"clip": "sounds/pop.wav", "playOnStart": true}},
      {"type": "MediaTest.Jukebox", "fields": {"sound": "sounds/pop.wav",
        "playlist": ["sounds/pop.wav", "sounds/quiet.ogg"], "clip": "animations/Pop.anim.json",
        "controller": "animations/Board.controller.json"}},
      {"type": "SceneTest.Probe", "fields": {"onDone": [
        {"target": "Board", "component": "Animator", "method": "SetTrigger", "argument": "Pop"}]}}],
    "children": [{"name": "Lid"}]}]})";

class MediaAssetTest : public ContentFixture {
protected:
    // Files are written before any test body runs, so scenes and controllers can name them at
    // once. The tone holds 0.25 × 8000 = 2000 samples, and the Ogg file lasts 11025 / 22050 = 0.5
    // seconds, the duration checked later.
    MediaAssetTest() {
        WriteBytes("sounds/pop.wav", AudioClip::Tone(0.25, 880.0, 8000)->Bytes());
        WriteBytes("sounds/quiet.ogg", OggFixture::Silence(1, 22050, 11025));
        Write("animations/Idle.anim.json", kIdle);
        Write("animations/Pop.anim.json", kPop);
        Write("animations/Board.controller.json", kBoard);
    }

    // Reads the asset store's own list, which is filled by files loaded directly or through
    // another asset, whereas ErrorTexts gives the errors of scene loads.
    std::vector<std::string> StoreErrors() const {
        std::vector<std::string> texts;
        for (const ContentError& error : store.Errors()) {
            texts.push_back(error.Text());
        }
        return texts;
    }
};

// ---- scenes ----

TEST_F(MediaAssetTest, ASceneWithASoundAndAnAnimatorLoadsAndPlays) {
    LoadScene("Board", kScene);
    // Stops the test here if loading failed, because the lines below dereference the objects and
    // components without checking them.
    ASSERT_THAT(ErrorTexts(), IsEmpty());
    SceneObject& board = *At("Board");
    SceneObject& lid = *At("Board/Lid");
    auto& animator = *board.GetComponent<Animator>();
    const auto& jukebox = *board.GetComponent<Jukebox>();
    Probe& probe = ProbeAt("Board");
    ASSERT_NE(animator.controller, nullptr);
    ASSERT_EQ(jukebox.playlist.size(), 2u);
    // Compares pointers, not contents: one path named in two places must give the same clip
    // object.
    EXPECT_EQ(jukebox.playlist[0], jukebox.sound);
    EXPECT_EQ(jukebox.playlist[1]->Format(), AudioFormat::OggVorbis);
    EXPECT_DOUBLE_EQ(jukebox.playlist[1]->Duration(), 0.5);
    EXPECT_EQ(jukebox.controller, animator.controller);
    // The clip was reached once through the jukebox's own field and once through the controller's
    // state, and both must end at the same object.
    EXPECT_EQ(jukebox.clip, animator.controller->FindState("Pop")->clip);
    EXPECT_EQ(animator.GetInteger("Level"), 2);

    test.Step();  // enters Idle: its time-0 event pings; the source starts its clip
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(probe.pings, 1);
    const auto plays = AudioSystem::Of(world).Recording()->Plays();
    // Exactly one play is expected, from the AudioSource with playOnStart. The jukebox's sound
    // fields only hold clips and start nothing.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, jukebox.sound);
    EXPECT_DOUBLE_EQ(jukebox.sound->Duration(), 0.25);
    // The lid turns from 0 to 90 degrees in the first half second, which is 180 degrees per
    // second, or about 45 degrees here. Comparing with the animator's own StateTime keeps the
    // check independent of how the steps add up to 0.25 seconds.
    test.StepSeconds(0.25);
    EXPECT_NEAR(lid.GetTransform().LocalRotation(), 180.0 * animator.StateTime(), 1e-3);  // 90° at 0.5 s

    // Invoke only sets the trigger through the action list; the change of state shows after the
    // next step.
    probe.onDone.Invoke();  // the action list sets the trigger: Idle gives way to Pop
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Pop");
    // Pop has just been entered, so its events at 0.25 are still ahead.
    EXPECT_EQ(probe.total, 0);
    test.StepSeconds(0.125);  // the state plays at twice the speed: its events at 0.25 have fired
    EXPECT_EQ(probe.total, 3);
    EXPECT_EQ(probe.said, "pop");
    EXPECT_FALSE(lid.ActiveSelf());
    // The scale falls from its peak of 2 by 4 per clip second, which is 8 per game second at speed
    // 2. The tolerance of 0.15 therefore covers about 0.019 seconds past the peak, room for the
    // extra step taken above.
    EXPECT_NEAR(board.GetTransform().LocalScale().x, 2.0f, 0.15f);
    // Together with the 0.125 seconds before, Pop has had at least 0.325 × 2 = 0.65 clip seconds,
    // past its length of 0.5. Idle has then run for far less than its 1 second loop, so the second
    // ping comes from entering it and not from looping.
    test.StepSeconds(0.2);  // past its exit time, back to Idle, whose entry pings again
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(probe.pings, 2);
    // Still 3, so Add fired once in the whole run of Pop.
    EXPECT_EQ(probe.total, 3);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(MediaAssetTest, SoundAndAnimationFieldsWriteBackAsTheirContentPaths) {
    LoadScene("Board", kScene);
    std::vector<ContentError> errors;
    const Json written = SceneWriter::WriteScene(world, errors);
    EXPECT_THAT(errors, IsEmpty());
    const Json& components = written["objects"][0]["components"];
    // The indexes follow the order of components in kScene: 0 is the Animator, 1 the AudioSource
    // and 2 the Jukebox.
    EXPECT_EQ(components[0]["fields"]["controller"], "animations/Board.controller.json");
    EXPECT_EQ(components[1]["fields"]["clip"], "sounds/pop.wav");
    EXPECT_EQ(components[2]["fields"]["playlist"], Json::parse(R"(["sounds/pop.wav", "sounds/quiet.ogg"])"));
    EXPECT_EQ(components[2]["fields"]["clip"], "animations/Pop.anim.json");

    // Holding the pointer keeps the first clip alive across the next load, so the comparison below
    // cannot match a new object that happens to reuse its address.
    const auto sound = At("Board")->GetComponent<Jukebox>()->sound;
    // Feeding the written document back in shows that its paths can be read again. The second
    // scene must find the sound already loaded and not make another copy.
    LoadScene("Again", written.dump());
    EXPECT_EQ(At("Board")->GetComponent<Jukebox>()->sound, sound);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
}

// ---- sharing and errors ----

TEST_F(MediaAssetTest, AClipNamedTwiceIsLoadedOnceAndItsProblemsReportedOnce) {
    // State B spells its path with a leading "./", so the test also shows that different spellings
    // of one path lead to one asset. C and D share a broken clip to check that its error is not
    // repeated.
    Write("animations/Other.controller.json", R"({"states": [
        {"name": "A", "clip": "animations/Pop.anim.json"}, {"name": "B", "clip": "./animations/Pop.anim.json"},
        {"name": "C", "clip": "animations/Broken.anim.json"}, {"name": "D", "clip": "animations/Broken.anim.json"}]})");
    // "Spin" is no animatable property, while the rest of the file is well formed, so exactly one
    // error is due.
    Write("animations/Broken.anim.json",
          R"({"length": 1, "tracks": [{"property": "Spin", "keys": [[0, 1]]}]})");
    const auto board = store.Load<const AnimatorController>("animations/Board.controller.json");
    const auto other = store.Load<const AnimatorController>("animations/Other.controller.json");
    ASSERT_NE(board, nullptr);
    ASSERT_NE(other, nullptr);
    // Kept as the reference for the next checks: two states of another controller and a direct
    // load must all return this very object.
    const auto pop = board->FindState("Pop")->clip;
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(other->FindState("A")->clip, pop);
    EXPECT_EQ(other->FindState("B")->clip, pop);
    EXPECT_EQ(store.Load<const AnimationClip>("animations/Pop.anim.json"), pop);
    EXPECT_EQ(other->FindState("C")->clip, other->FindState("D")->clip);  // loaded with what could be read
    // One message for two states that name the clip, and it carries the clip's file and not the
    // controller's, as the problem lies in the clip.
    EXPECT_THAT(
        StoreErrors(),
        ElementsAre(R"(content/animations/Broken.anim.json: field "tracks[0].property": expected one of )"
                    R"("Position", "Rotation", "Scale", "Color", "Opacity", "Active", got "Spin")"));
}

TEST_F(MediaAssetTest, ATruncatedOrForeignSoundIsAClearLoadError) {
    std::vector<std::uint8_t> cut = AudioClip::Tone(0.25, 880.0, 8000)->Bytes();
    // Cuts the file inside its sample data. The first 44 bytes are the header, so 300 - 44 = 256
    // bytes of data remain, while the header still declares all 4000 (2000 samples of 2 bytes).
    cut.resize(300);
    WriteBytes("sounds/cut.wav", cut);
    Write("sounds/text.ogg", "not a sound");
    // The playlist starts with a good sound to show that errors count positions in the list as
    // written: the bad entries are 1 and 2. The last field names an existing file of the wrong
    // kind, which is turned down for its file ending.
    LoadScene("Broken", R"({"objects": [{"name": "Board", "components": [
        {"type": "AudioSource", "fields": {"clip": "sounds/cut.wav"}},
        {"type": "MediaTest.Jukebox", "fields": {"playlist": ["sounds/pop.wav", "sounds/text.ogg", "sounds/none.wav"],
          "clip": "animations/Board.controller.json"}}]}]})");
    const std::string place = "content/scenes/Broken.json: Board: component ";
    EXPECT_THAT(
        ErrorTexts(),
        ElementsAre(
            place + R"(AudioSource: field "clip": cannot load "sounds/cut.wav": WAV chunk 'data' )"
                    R"(declares 4000 bytes but only 256 remain (truncated))",
            place + R"(MediaTest.Jukebox: field "playlist[1]": cannot load "sounds/text.ogg": )"
                    R"(not a WAV or Ogg Vorbis file)",
            place + R"(MediaTest.Jukebox: field "playlist[2]": cannot load "sounds/none.wav": )"
                    R"(no such file (content/sounds/none.wav))",
            place + R"(MediaTest.Jukebox: field "clip": cannot load "animations/Board.controller.json": )"
                    R"("animations/Board.controller.json" is not an animation clip file (".anim.json"))"));
    // A sound that fails to load leaves the field null, and the component itself is still created.
    EXPECT_EQ(At("Board")->GetComponent<AudioSource>()->clip, nullptr);
}

// ---- animation file errors ----

// The errors of loading one file of the given kind: what the store reports for it and for the
// assets it is made of.
struct FileCase {
    // Names the case in test output only; it plays no part in the check.
    const char* what;
    // The ending decides how the file is loaded: ".anim.json" as a clip, ".controller.json" as a
    // controller.
    const char* file;
    // A plain pointer, not a copy. The long texts are therefore namespace-scope strings, which
    // live as long as the program; c_str() of a temporary would dangle here.
    const char* text;
    // The complete list in the order of reporting, so an extra, absent or reordered message fails
    // the case.
    std::vector<std::string> errors;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in FileCase's
// namespace. Without it a parameter would be printed as raw bytes.
void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.what;
}

// MediaAssetTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time. Each case gets a fresh fixture with
// its own store and therefore starts without errors.
class AnimationFileErrorTest : public MediaAssetTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(AnimationFileErrorTest, EachProblemNamesTheFileAndThePlace) {
    const FileCase& c = GetParam();
    Write(c.file, c.text);
    // LoadByFileKind needs somewhere to put its reason, but the test reads the store's errors
    // instead, since those also cover the assets the file refers to.
    std::string reason;
    store.LoadByFileKind(c.file, reason);
    EXPECT_THAT(StoreErrors(), ::testing::ElementsAreArray(c.errors)) << c.what;
}

// The paths in the two prefixes must match the file names used in the cases, with "content/" in
// front.
const std::string kClip = "content/animations/c.anim.json: ";
const std::string kController = "content/animations/c.controller.json: ";

// A clip with one track or event of the given JSON.
std::string Track(const std::string& track) {
    // A valid Position track comes first, so the track under test is "tracks[1]" in the messages,
    // which shows that the index is counted. The length of 1 is the limit for key times.
    return R"({"length": 1, "tracks": [{"property": "Position", "keys": [[0, [0, 0]]]}, )" + track + "]}";
}
std::string Event(const std::string& event) {
    // The text may hold several events separated by commas; the first is "events[0]". The length
    // of 1 bounds their times as well.
    return R"({"length": 1, "events": [)" + event + "]}";
}
// A controller of two states and a trigger, with one more transition of the given JSON.
std::string Transition(const std::string& transition) {
    // The text may hold several transitions separated by commas, counted from "transitions[0]".
    // The states have no clips and no default state is named, and neither counts as an error, so
    // the messages come from the transitions alone.
    return R"({"parameters": [{"name": "Go", "type": "Trigger"}, {"name": "On", "type": "Bool"}],
      "states": [{"name": "A"}, {"name": "B"}], "transitions": [)" +
           transition + "]}";
}

// The place "keys[0][1]" reads as the first key and its second element: a key is a pair of time
// and value, so the value has index 1.
const std::string kTrackText = Track(R"({"property": "Rotation", "keys": [[0, "x"]]})");
const std::string kColorText = Track(R"({"property": "Color", "keys": [[0, [1, 0]]]})");
// A number is not taken for true or false, even 1.
const std::string kActiveText = Track(R"({"target": "Lid", "property": "Active", "keys": [[0, 1]]})");
// Uses Scale, whose keys need 2 or 3 numbers; a single number is not spread over the axes.
const std::string kPositionText = Track(R"({"property": "Scale", "keys": [[0, 2]]})");
const std::string kKeyShapeText = Track(R"({"property": "Opacity", "keys": [[0, 1], 0.5]})");
// Three keys with one bad time each: not a number, below 0, and 2 where the clip lasts 1. All
// three are reported, so one bad key does not hide the next.
const std::string kKeyTimeText = Track(R"({"property": "Opacity", "keys": [["soon", 1], [-1, 1], [2, 0]]})");
const std::string kTrackMembersText = Track(R"({"property": "Opacity", "keys": [], "curve": "ease"})");
// With no property there is no telling which kind of value the key should hold, so the only error
// is the absent property.
const std::string kNoPropertyText = Track(R"({"target": "Lid", "keys": [[0, 1]]})");
// Six events with one fault each: an unknown method, an argument too many, an argument too few, an
// argument of an unsupported shape, a time past the end and a target that is no text. Methods are
// checked while the clip loads, before any object plays it.
const std::string kEventMethodText =
    Event(R"({"time": 0.5, "method": "Pnig"}, {"time": 0.5, "method": "Ping", "argument": 1},
    {"time": 0.5, "method": "Add"}, {"time": 0.5, "method": "Say", "argument": {"object": "Lid"}}, {"time": 2, "method": "Ping"},
    {"time": 0.5, "method": "Ping", "target": 3})");
// The state "A" is needed for the file to count as a controller at all; without "states" the
// general shape error would be reported instead of these four.
const std::string kTriggerDefaultText = R"({"parameters": [{"name": "Go", "type": "Trigger", "default": true},
    {"name": "On", "type": "Bool", "default": 1}, {"name": "N", "type": "Int", "default": 1.5}, {"name": "X", "type": "Number"}],
    "states": [{"name": "A"}]})";
// The absent clip file appears twice in the expected errors, once under its own path and once at
// the state that names it. The nameless state is turned down as a whole, so its clip "x" is not
// looked up. The unknown default state comes last, after the errors tied to a field.
const std::string kStatesText =
    R"({"states": [{"name": "any"}, {"name": "A", "clip": "animations/none.anim.json", "speed": "fast"},
    {"name": "B", "clip": 3}, {"clip": "x"}], "defaultState": "Z"})";
// Each transition has one faulty condition. The last one tests a Bool with Greater and gives no
// value; only the missing value is reported, not the mismatch of type.
const std::string kConditionText = Transition(
    R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "TriggerSet", "value": true}]},
    {"from": "A", "to": "B", "conditions": [{"parameter": "On", "mode": "BoolIs"}]},
    {"from": "A", "to": "B", "conditions": [{"parameter": "On", "mode": "BoolIs", "value": "yes"}]},
    {"from": "A", "to": "B", "conditions": [{"parameter": "On", "mode": "IsTrue", "value": true}]},
    {"from": "A", "to": "B", "conditions": [{"parameter": "On", "mode": "Greater"}]})");
// The final transition gives two errors, one for the unknown member "when" and one for having
// nothing that could make it fire. The first two have an unusable exitTime, yet are reported for
// that alone.
const std::string kTransitionText =
    Transition(R"({"from": "A", "to": "B", "exitTime": -1}, {"from": "A", "to": "B", "exitTime": "end"},
    {"from": "any", "to": "B", "exitTime": 1, "toSelf": "yes"}, {"to": "B"}, {"from": "A", "to": "B", "when": []})");
// These transitions are well formed, and their faults show only when names and types are compared
// across the controller. That is why the messages speak of states and parameters and give no field
// path.
const std::string kProblemsText = Transition(R"({"from": "A", "to": "C", "exitTime": 1},
    {"from": "any", "to": "B", "conditions": [{"parameter": "Gone", "mode": "TriggerSet"}]},
    {"from": "A", "to": "B", "conditions": [{"parameter": "On", "mode": "Less", "value": 1}]}, {"from": "B", "to": "A"})");

// Where a file has several faults the expected order is fixed: in "clip members" the unknown
// "speed" comes first although it is written last, then length, loop and tracks. Text that does
// not parse gives a single error; the first case is 11 characters long and so breaks at column 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationFileErrorTest,
    ::testing::Values(
        FileCase{"not JSON",
                 "animations/c.anim.json",
                 "{\"length\": ",
                 {kClip + "not valid JSON: parse error at line 1, column 12: syntax error while parsing "
                          "value - unexpected end of input; expected "
                          "'[', '{', or a literal"}},
        FileCase{
            "not a clip",
            "animations/c.anim.json",
            R"({"tracks": []})",
            {kClip + R"(an animation clip is {"length": seconds, "loop": true or false, "tracks": [...], )"
                     R"("events": [...]})"}},
        FileCase{"clip members",
                 "animations/c.anim.json",
                 R"({"length": -1, "loop": "yes", "tracks": {}, "speed": 2})",
                 {kClip + R"(unknown member "speed" ("length", "loop", "tracks", "events"))",
                  kClip + R"(field "length": expected a length of 0 or more, got -1)",
                  kClip + R"(field "loop": expected true or false, got "yes")",
                  kClip + R"(field "tracks": expected a list, got {})"}},
        FileCase{"a number key",
                 "animations/c.anim.json",
                 kTrackText.c_str(),
                 {kClip + R"(field "tracks[1].keys[0][1]": expected a number, got "x")"}},
        FileCase{"a colour key",
                 "animations/c.anim.json",
                 kColorText.c_str(),
                 {kClip + R"(field "tracks[1].keys[0][1]": expected a list of 3 or 4 numbers, got [1,0])"}},
        FileCase{"an active key",
                 "animations/c.anim.json",
                 kActiveText.c_str(),
                 {kClip + R"(field "tracks[1].keys[0][1]": expected true or false, got 1)"}},
        FileCase{"a vector key",
                 "animations/c.anim.json",
                 kPositionText.c_str(),
                 {kClip + R"(field "tracks[1].keys[0][1]": expected a list of 2 or 3 numbers, got 2)"}},
        FileCase{"a key that is no pair",
                 "animations/c.anim.json",
                 kKeyShapeText.c_str(),
                 {kClip + R"(field "tracks[1].keys[1]": a key is [time, value], got 0.5)"}},
        FileCase{"key times",
                 "animations/c.anim.json",
                 kKeyTimeText.c_str(),
                 {kClip + R"(field "tracks[1].keys[0][0]": expected a number, got "soon")",
                  kClip + R"(field "tracks[1].keys[1][0]": expected a time of 0 or more, got -1)",
                  kClip + R"(field "tracks[1].keys[2][0]": the time 2 is past the clip's length of 1)"}},
        FileCase{"track members",
                 "animations/c.anim.json",
                 kTrackMembersText.c_str(),
                 {kClip + R"(field "tracks[1]": unknown member "curve" ("target", "property", "keys"))",
                  kClip + R"(field "tracks[1].keys": a track needs at least one key)"}},
        FileCase{"a track without property",
                 "animations/c.anim.json",
                 kNoPropertyText.c_str(),
                 {kClip + R"(field "tracks[1]": a track needs "property": one of "Position", "Rotation", )"
                          R"("Scale", "Color", "Opacity", "Active")"}},
        FileCase{"event methods and arguments",
                 "animations/c.anim.json",
                 kEventMethodText.c_str(),
                 {kClip + R"(field "events[0].method": no component has a method "Pnig")",
                  kClip + R"(field "events[1].method": the method "Ping" takes no argument)",
                  kClip + R"(field "events[2].method": the method "Add" takes an argument: give "argument")",
                  kClip + R"(field "events[3].argument": expected true, false, a number, a text, [x, y], )"
                          R"([x, y, z] or {"color": [r, g, b, a]}, got {"object":"Lid"})",
                  kClip + R"(field "events[4].time": the time 2 is past the clip's length of 1)",
                  kClip + R"(field "events[5].target": expected a text in quotes, got 3)"}},
        FileCase{"not a controller",
                 "animations/c.controller.json",
                 R"({"parameters": []})",
                 {kController + R"(an animator controller is {"parameters": [...], "states": [...], )"
                                R"("defaultState": name, "transitions": [...]})"}},
        FileCase{
            "parameters",
            "animations/c.controller.json",
            kTriggerDefaultText.c_str(),
            {kController + R"(field "parameters[0].default": a trigger has no default: it starts unset)",
             kController + R"(field "parameters[1].default": expected true or false, got 1)",
             kController + R"(field "parameters[2].default": expected a whole number from -2147483648 to )"
                           R"(2147483647, got 1.5)",
             kController + R"(field "parameters[3].type": expected one of "Trigger", "Bool", "Int", )"
                           R"("Float", got "Number")"}},
        FileCase{"states",
                 "animations/c.controller.json",
                 kStatesText.c_str(),
                 {R"(content/animations/none.anim.json: no such file (content/animations/none.anim.json))",
                  kController + R"(field "states[0].name": "any" is not a state's name: transitions say )"
                                R"("from": "any" for any state)",
                  kController + R"(field "states[1].clip": cannot load "animations/none.anim.json": no such )"
                                R"(file (content/animations/none.anim.json))",
                  kController + R"(field "states[1].speed": expected a number, got "fast")",
                  kController + R"(field "states[2].clip": expected a content path in quotes, got 3)",
                  kController + R"(field "states[3]": a state is {"name": text, "clip": content path, )"
                                R"("speed": number}, got {"clip":"x"})",
                  kController + "the default state 'Z' does not exist"}},
        FileCase{
            "conditions",
            "animations/c.controller.json",
            kConditionText.c_str(),
            {kController +
                 R"(field "transitions[0].conditions[0].value": a TriggerSet condition takes no value)",
             kController +
                 R"(field "transitions[1].conditions[0]": a BoolIs condition needs "value": true or false)",
             kController + R"(field "transitions[2].conditions[0].value": expected true or false, got "yes")",
             kController + R"(field "transitions[3].conditions[0].mode": expected one of "TriggerSet", )"
                           R"("BoolIs", "Greater", "Less", "Equal", "NotEqual", got "IsTrue")",
             kController + R"(field "transitions[4].conditions[0]": this condition needs "value": the )"
                           R"(number to compare with)"}},
        FileCase{
            "transitions",
            "animations/c.controller.json",
            kTransitionText.c_str(),
            {kController + R"(field "transitions[0].exitTime": expected 0 or more, got -1)",
             kController + R"(field "transitions[1].exitTime": expected a number, got "end")",
             kController + R"(field "transitions[2].toSelf": expected true or false, got "yes")",
             kController + R"(field "transitions[3]": a transition is {"from": a state or "any", "to": a )"
                           R"(state, "conditions": [...], "exitTime": number, "toSelf": true or false}, got )"
                           R"({"to":"B"})",
             kController + R"(field "transitions[4]": unknown member "when" ("from", "to", "conditions", )"
                           R"("exitTime", "toSelf"))",
             kController + "the transition from 'A' to 'B' has neither an exit time nor a condition and "
                           "never fires"}},
        FileCase{
            "the controller's own problems",
            "animations/c.controller.json",
            kProblemsText.c_str(),
            {kController + "the transition from 'A' to 'C' leads to an unknown state",
             kController + "the transition from any state to 'B' tests the unknown parameter 'Gone'",
             kController + "the transition from 'A' to 'B' tests the parameter 'On' as Less, which its Bool "
                           "type does not allow",
             kController + "the transition from 'B' to 'A' has neither an exit time nor a condition and "
                           "never fires"}}));

}  // namespace

// ---- registration ----

void RegisterMediaAssetTestTypes(TypeRegistry& registry) {
    // The type name and field names are the ones the scene texts use and the error messages print,
    // so renaming one means changing both. The function stands outside the unnamed namespace so
    // that other source files can call it, and it must run before a scene naming the type is
    // loaded.
    registry.Register<Jukebox, Component>("MediaTest.Jukebox")
        .Field("sound", &Jukebox::sound)
        .Field("playlist", &Jukebox::playlist)
        .Field("clip", &Jukebox::clip)
        .Field("controller", &Jukebox::controller);
}
}  // namespace Engine::Testing
