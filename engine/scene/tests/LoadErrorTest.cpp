/*
 * Loads deliberately broken scene documents and compares the errors they add to the catalog with
 * the texts a designer should read. Each test hands JSON text to Load, which loads it as the scene
 * "Broken" and returns just the errors of that load. A table covers single mistakes one at a time;
 * the other tests cover text that does not parse, nesting around the depth limit, and a scene with
 * several mistakes whose healthy parts must still arrive. The catalog, the probe type and the
 * asset files come from ContentFixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/tests/ContentFixture.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// A probe on "Root" with the given fields, beside objects that references can get wrong.
std::string WithFields(const std::string& fields) {
    // The argument is the complete JSON object of fields, braces included. The two children named
    // "Twin" make the path "Root/Twin" ambiguous, and "Plain", which has no components, serves the
    // cases that need an existing object without a probe.
    return R"({"objects": [{"name": "Root", "components": [{"type": "SceneTest.Probe", "fields": )" + fields +
           R"(}], "children": [{"name": "Plain"}, {"name": "Twin"}, {"name": "Twin"}]}]})";
}

class LoadErrorTest : public ContentFixture {
protected:
    LoadErrorTest() { WriteAssets(); }

    // The errors one load of the document adds.
    std::vector<std::string> Load(const std::string& document) {
        // Errors pile up in the catalog over several loads, so the count has to be taken before
        // LoadScene. With 3 errors before and 4 after, the first 3 texts are erased below and 1 is
        // returned. This relies on ErrorTexts listing errors in the order they were added.
        const std::size_t before = catalog.Errors().size();
        LoadScene("Broken", document);
        std::vector<std::string> added = ErrorTexts();
        added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(before));
        return added;
    }
};

TEST_F(LoadErrorTest, EachErrorNamesTheFileObjectComponentFieldAndWhatWasExpected) {
    // Shared start of the messages about a probe's field; a case appends the quoted field path, a
    // colon and the reason. It holds the scene name that Load uses, so the two must change
    // together.
    const std::string field = "content/scenes/Broken.json: Root: component SceneTest.Probe: field ";
    const struct {
        const char* what;
        std::string document;
        std::string expected;
    } cases[] = {
        {"unknown component", R"({"objects": [{"name": "Root", "components": [{"type": "Nope"}]}]})",
         "content/scenes/Broken.json: Root: component Nope: unknown component type"},
        {"unknown field", WithFields(R"({"nope": 1})"),
         field + R"("nope": SceneTest.Probe has no field of this name)"},
        {"wrong type", WithFields(R"({"integer": "x"})"),
         field + R"("integer": expected a whole number, got "x")"},
        {"out of range", WithFields(R"({"small": 300})"),
         field + R"("small": expected a whole number from 0 to 255, got 300)"},
        {"wrong type deep in records and lists", WithFields(R"({"plans": [{"steps": [{"delay": "soon"}]}]})"),
         field + R"("plans[0].steps[0].delay": expected a number, got "soon")"},
        {"unknown field of a record", WithFields(R"({"plan": {"titel": "x"}})"),
         field + R"("plan.titel": SceneTest.Plan has no field of this name)"},
        {"group of the wrong size", WithFields(R"({"v2": [1, 2, 3]})"),
         field + R"("v2": expected a list of 2 numbers, got [1,2,3])"},
        {"fixed list of the wrong size", WithFields(R"({"triple": [1]})"),
         field + R"("triple": expected a list of 3 values, got a list of 1)"},
        {"missing reference target", WithFields(R"({"object": "Root/Missing"})"),
         field + R"("object": no object "Root/Missing" in this document)"},
        {"missing id", WithFields(R"({"object": "#nope"})"),
         field + R"("object": no object of this document has the id "nope")"},
        {"ambiguous path", WithFields(R"({"object": "Root/Twin"})"),
         field +
             R"("object": "Root/Twin" is ambiguous: more than one object there is named "Twin" (give the object an id))"},
        {"object without the component", WithFields(R"({"probe": "Root/Plain"})"),
         field + R"("probe": "Plain" has no SceneTest.Probe component)"},
        {"missing asset file", WithFields(R"({"texture": "missing.png"})"),
         field + R"("texture": cannot load "missing.png": no such file (content/missing.png))"},
        {"asset of another type", WithFields(R"({"settings": "channels/OnWin.json"})"),
         field + R"("settings": "channels/OnWin.json" is not a SceneTest.Settings)"},
        {"path out of the content folder", WithFields(R"({"texture": "../secret.png"})"),
         field +
             R"("texture": cannot load "../secret.png": "../secret.png" is not a path inside the content folder)"},
        {"unknown enum name", WithFields(R"({"mood": "Sad"})"),
         field + R"("mood": expected one of "Calm", "Happy", "Angry", got "Sad")"},
        {"enum by number", WithFields(R"({"mood": 1})"),
         field + R"("mood": expected one of "Calm", "Happy", "Angry", got 1)"},
        {"unknown method", WithFields(R"({"onDone": [{"target": "Root/Plain", "method": "Ping"}]})"),
         field + R"("onDone[0]": no component of "Plain" has a method "Ping")"},
        {"argument for a method without one",
         WithFields(R"({"onDone": [{"target": "Root", "method": "Ping", "argument": 1}]})"),
         field + R"("onDone[0]": "Ping" takes no argument)"},
        {"nothing to pass on",
         WithFields(R"({"onDone": [{"target": "Root", "method": "Ping", "passArgument": true}]})"),
         field + R"("onDone[0].passArgument": this action list has no value to pass on)"},
        {"injected field", WithFields(R"({"injected": "Root"})"),
         field + R"("injected": this field is filled by injection, not by scene data)"},
        {"duplicate id", R"({"objects": [{"name": "A", "id": "a"}, {"name": "B", "id": "a"}]})",
         R"(content/scenes/Broken.json: B: field "id": another object of this document has the id "a")"},
        {"layer out of range", R"({"objects": [{"name": "A", "layer": 32}]})",
         R"(content/scenes/Broken.json: A: field "layer": expected a layer from 0 to 31, got 32)"},
        {"unknown transform member", R"({"objects": [{"name": "A", "transform": {"angle": 3}}]})",
         R"(content/scenes/Broken.json: A: field "transform.angle": unknown member of a transform ("position", "rotation", "scale"))"},
    };
    // All cases run in one fixture, so each load replaces or follows the one before it. The trace
    // names the failing row, since every row fails on the same two lines.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without clearing, a message logged by an earlier row could satisfy the Logged check for
        // this one.
        test.ClearLogs();
        // ElementsAre with one element also demands that a mistake causes no follow-up errors: a
        // second message for the same document fails the row.
        EXPECT_THAT(Load(c.document), ElementsAre(c.expected));
        EXPECT_TRUE(test.Logged(c.expected));
    }
}

// The cut-off text is 13 characters long, so the parser stops at column 14, just past its end.
// Only the start of that message is compared, because the rest is the JSON parser's own wording.
// In the second document the overflow is reported instead of a layer error, as the text fails
// before any field is read.
TEST_F(LoadErrorTest, ADocumentThatIsNotJsonSaysWhereItBroke) {
    EXPECT_THAT(Load(R"({"objects": [)"),
                ElementsAre(StartsWith(
                    "content/scenes/Broken.json: not valid JSON: parse error at line 1, column 14")));
    // A number beyond every number type is no JSON value either.
    EXPECT_THAT(Load(R"({"objects": [{"name": "A", "layer": 1e400}]})"),
                ElementsAre("content/scenes/Broken.json: not valid JSON: number overflow parsing '1e400'"));
}

TEST_F(LoadErrorTest, ADocumentNestedPastTheLimitIsRefusedWhole) {
    // Objects in objects: the depth of the hierarchy counts, not only of lists in a field.
    const auto nested = [](int objects) {
        // For n objects the text nests 2n + 3 levels: the document and its "objects" list, an
        // object and its "children" list n times, and the leaf. The second loop closes exactly
        // what the first one opened.
        std::string document = R"({"objects": [)";
        for (int i = 0; i < objects; ++i) {
            document += R"({"name": "A", "children": [)";
        }
        document += R"({"name": "Leaf"})";
        for (int i = 0; i < objects; ++i) {
            document += "]}";
        }
        return document + "]}";
    };
    // Two levels per object and its children, two for the document, one for the leaf.
    constexpr int kDeepest = (SceneBuilder::kMaxDepth - 3) / 2;
    // The number is spelled out here while kDeepest follows SceneBuilder::kMaxDepth, so a changed
    // limit needs this text changed too. With 256, kDeepest is 253 / 2 = 126, which nests 255
    // levels and loads; one object more makes 257 and is refused.
    const std::string refused = "content/scenes/Broken.json: nests deeper than 256 levels";
    EXPECT_THAT(Load(nested(kDeepest)), IsEmpty());
    EXPECT_THAT(Load(nested(kDeepest + 1)), ElementsAre(refused));
    // Far deeper than anything that reads the document could follow.
    EXPECT_THAT(Load(R"({"objects": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}"),
                ElementsAre(refused));
}

TEST_F(LoadErrorTest, ASceneWithErrorsStillGetsEverythingThatCouldBeRead) {
    const auto errors = Load(R"({"objects": [{"name": "Root", "components": [
        {"type": "Nope"},
        {"type": "SceneTest.Probe", "fields": {"integer": 4, "mood": "Sad", "texture": "missing.png", "text": "kept"}}],
      "children": [{"name": "Child", "bogus": true}]}]})");
    // The four are the unknown component, the unknown mood name, the missing texture file and the
    // child's unknown member "bogus".
    EXPECT_EQ(errors.size(), 4u);
    const Probe& probe = ProbeAt("Root");
    EXPECT_EQ(probe.integer, 4);
    EXPECT_EQ(probe.text, "kept");
    // A field whose value cannot be read keeps the value it had before loading, here Calm and, for
    // the texture, null.
    EXPECT_EQ(probe.mood, Mood::Calm);
    EXPECT_EQ(probe.texture, nullptr);
    // The probe is created even though the component before it and two of its own fields failed,
    // and the child exists in spite of its unknown member.
    EXPECT_TRUE(probe.created);
    EXPECT_NE(At("Root/Child"), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
