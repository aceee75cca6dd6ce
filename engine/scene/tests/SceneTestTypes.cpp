/*
 * Makes the scene test types known to a type registry, so that test documents can name them as
 * "SceneTest." types and fill their fields by name. It also holds what the tests share: a journal
 * to which each probe adds its object's name on creation, and the bytes of a small picture.
 */
#include "engine/scene/tests/SceneTestTypes.h"

#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tests/EngineTestTypes.h"

namespace Engine::Testing {

void RegisterSceneDocumentTestTypes(TypeRegistry& registry) {
    // Set on the enum's own name table, not on the registry passed in; with it, "Happy" in a
    // document can stand for Mood::Happy.
    EnumNames<Mood>::Set({{Mood::Calm, "Calm"}, {Mood::Happy, "Happy"}, {Mood::Angry, "Angry"}});
    registry.RegisterRecord<Step>("SceneTest.Step")
        .Field("label", &Step::label)
        .Field("delay", &Step::delay)
        .Field("target", &Step::target);
    registry.RegisterRecord<Plan>("SceneTest.Plan")
        .Field("title", &Plan::title)
        .Field("mood", &Plan::mood)
        .Field("first", &Plan::first)
        .Field("steps", &Plan::steps);
    registry.RegisterRecord<TestSettings>("SceneTest.Settings")
        .Field("baseUrl", &TestSettings::baseUrl)
        .Field("build", &TestSettings::build)
        .Field("plans", &TestSettings::plans);
    // No field is registered, so raised stays out of reach of documents.
    registry.RegisterRecord<TestChannel>("SceneTest.Channel");
    // The strings are the keys documents use, such as "texture" or "prefab", so renaming one
    // breaks the test JSON. Members that record what happened, such as pings and created, are left
    // out.
    registry.Register<Probe, Component>("SceneTest.Probe")
        .Field("integer", &Probe::integer)
        .Field("number", &Probe::number)
        .Field("precise", &Probe::precise)
        .Field("big", &Probe::big)
        .Field("small", &Probe::small)
        .Field("flag", &Probe::flag)
        .Field("text", &Probe::text)
        .Field("mood", &Probe::mood)
        .Field("unnamed", &Probe::unnamed)
        .Field("v2", &Probe::v2)
        .Field("v3", &Probe::v3)
        .Field("v4", &Probe::v4)
        .Field("color", &Probe::color)
        .Field("rect", &Probe::rect)
        .Field("numbers", &Probe::numbers)
        .Field("words", &Probe::words)
        .Field("switches", &Probe::switches)
        .Field("triple", &Probe::triple)
        .Field("object", &Probe::object)
        .Field("probe", &Probe::probe)
        .Field("anyComponent", &Probe::anyComponent)
        .Field("objects", &Probe::objects)
        .Field("texture", &Probe::texture)
        .Field("sprite", &Probe::sprite)
        .Field("table", &Probe::table)
        .Field("material", &Probe::material)
        .Field("channel", &Probe::channel)
        .Field("settings", &Probe::settings)
        .Field("anyAsset", &Probe::anyAsset)
        .Field("prefab", &Probe::prefab)
        .Field("onDone", &Probe::onDone)
        .Field("onScore", &Probe::onScore)
        .Field("plan", &Probe::plan)
        .Field("plans", &Probe::plans)
        .Injected("injected", &Probe::injected)
        .Method("Ping", &Probe::Ping)
        .Method("Add", &Probe::Add)
        .Method("Say", &Probe::Say);
}

// One journal for the whole process, created on the first call. Entries pile up until a caller
// clears them through the reference, so exact comparisons need it empty at the start.
std::vector<std::string>& CreateJournal() {
    static std::vector<std::string> journal;
    return journal;
}

void Probe::OnCreate() {
    created = true;
    // Shows how far set-up had come: -1 means the link was still null, and 0 can mean the linked
    // probe had not been filled yet. If that probe's data gives 7, reading 7 proves both were done
    // before this hook.
    probeIntegerAtCreate = probe != nullptr ? probe->integer : -1;
    // Two probes on one object add its name twice.
    CreateJournal().push_back(Object().Name());
}

const std::vector<std::uint8_t>& TinyPng() {
    static const std::vector<std::uint8_t> png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7f, 0xa8, 0x7d,
        0x63, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
        0x1f, 0x84, 0xa1, 0xd4, 0x7f, 0x06, 0x74, 0x01, 0x00, 0x07, 0x29, 0x0f, 0xf1, 0xf7, 0x0e, 0x93,
        0x9d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return png;
}

}  // namespace Engine::Testing
