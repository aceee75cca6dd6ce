#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/events/ActionList.h"
#include "engine/core/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TextAsset.h"

namespace Engine::Testing {

// Types registered for the scene tests only: a component with a field of every kind scene data
// can hold, records that nest, and two asset types read from asset files.
enum class Mood { Calm, Happy, Angry };
enum class Unnamed { Zero, One, Two };  // declares no names: scene data gives numbers

struct Step {
    std::string label;
    float delay = 0.0f;
    Handle<SceneObject> target;
};

struct Plan {
    std::string title;
    Mood mood = Mood::Calm;
    Step first;
    std::vector<Step> steps;
};

// An asset file's record type, like the build settings.
struct TestSettings : Asset {
    std::string baseUrl;
    int build = 0;
    std::vector<Plan> plans;
};

// A channel-like asset without fields: it only has to be the same object wherever it is named.
struct TestChannel : Asset {
    int raised = 0;
};

class Probe : public Component {
public:
    int integer = 0;
    float number = 0.0f;
    double precise = 0.0;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    bool flag = false;
    std::string text;
    Mood mood = Mood::Calm;
    Unnamed unnamed = Unnamed::Zero;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Color color;
    Rect rect;
    std::vector<int> numbers;
    std::vector<std::string> words;
    std::vector<bool> switches;
    std::array<float, 3> triple{};
    Handle<SceneObject> object;
    Handle<Probe> probe;
    Handle<Component> anyComponent;
    std::vector<Handle<SceneObject>> objects;
    std::shared_ptr<const Texture> texture;
    std::shared_ptr<const Sprite> sprite;
    std::shared_ptr<const TextAsset> table;
    std::shared_ptr<const Material> material;
    std::shared_ptr<TestChannel> channel;
    std::shared_ptr<const TestSettings> settings;
    std::shared_ptr<const Asset> anyAsset;
    std::shared_ptr<const SceneTemplate> prefab;
    ActionList<> onDone;
    ActionList<int> onScore;
    Plan plan;
    std::vector<Plan> plans;
    Handle<Probe> injected;

    // Not fields: what the methods and hooks saw.
    int pings = 0;
    int total = 0;
    std::string said;
    bool created = false;
    int probeIntegerAtCreate = -1;
    std::vector<std::string>* journal = nullptr;

    void Ping() { ++pings; }
    void Add(int amount) { total += amount; }
    void Say(std::string line) { said = std::move(line); }

protected:
    void OnCreate() override;
};

// Writes the OnCreate of every probe into a journal, for set-up order checks.
std::vector<std::string>& CreateJournal();

// A 4 x 2 picture: two red columns, then two blue ones.
const std::vector<std::uint8_t>& TinyPng();

}  // namespace Engine::Testing
