// The engine demo: a small scene built in code and run headless on the fixed-step clock. It
// shows the lifecycle hooks, a resumable task, a template copied at run time, a deferred
// destroy and a scene change, and prints what happened.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"
#include "engine/core/time/FixedStepClock.h"
#include "engine/platform/Platform.h"
#include "platform/desktop/DesktopBackEnd.h"

namespace {

void Say(const Engine::World& world, const std::string& what) {
    std::printf("[frame %3lld, %5.2f s] %s\n", static_cast<long long>(world.GetTime().FrameCount()),
                world.GetTime().GameTime(), what.c_str());
}

// Falls at a fixed speed and reports where it landed when destroyed.
class Faller : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry) {
        registry.Register<Faller, Engine::Component>("Demo.Faller").Field("speed", &Faller::speed);
    }

    float speed = 1.0f;

protected:
    void OnStart() override { Say(GetWorld(), Object().Name() + " starts falling"); }
    void OnFrame() override {
        Engine::Vector3 p = GetTransform().Position();
        p.y -= speed * static_cast<float>(GetWorld().GetTime().DeltaTime());
        GetTransform().SetPosition(p);
    }
    void OnDestroying() override {
        Say(GetWorld(),
            Object().Name() + " is destroyed at y = " + std::to_string(GetTransform().Position().y));
    }
};

// Copies its template three times, half a second apart, then removes the copies and moves on.
class Spawner : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> prototype;

protected:
    void OnStart() override { StartTask(Run()); }

private:
    Engine::Task Run() {
        std::vector<Engine::Handle<Engine::SceneObject>> copies;
        for (int i = 1; i <= 3; ++i) {
            co_await Engine::Delay(0.5);
            Engine::SceneObject& copy = GetWorld().Instantiate(*prototype);
            copy.SetName("Ball " + std::to_string(i));
            copy.SetActive(true);
            copies.emplace_back(copy);
            Say(GetWorld(), "spawned " + copy.Name());
        }
        co_await Engine::Delay(1.0);
        for (const auto& copy : copies) {
            GetWorld().Destroy(*copy);
        }
        co_await Engine::NextFrame();
        Say(GetWorld(), "loading the scene \"End\"");
        GetWorld().LoadScene("End");
    }
};

void BuildPlayground(Engine::World& world) {
    Engine::SceneObject& prototype = world.CreateObject("Ball template");
    prototype.AddComponent<Faller>().speed = 2.0f;
    prototype.GetTransform().SetPosition({0, 5, 0});
    prototype.SetActive(false);
    world.CreateObject("Spawner").AddComponent<Spawner>().prototype = prototype;
}

void BuildEnd(Engine::World& world) {
    world.CreateObject("The end");
}

}  // namespace

int main() {
    Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
    Engine::RegisterEngineTypes(types);
    Faller::RegisterType(types);
    Engine::World world(std::make_unique<Engine::FixedStepClock>());
    Engine::Platform::InstallBackEnd(world, &Desktop::DesktopBackEnd::MakeDefault);
    world.RegisterScene("Playground", BuildPlayground);
    world.RegisterScene("End", BuildEnd);
    world.LoadSceneNow("Playground");
    Say(world, "scene \"" + world.ActiveSceneName() + "\" is set up; running headless");
    while (world.ActiveSceneName() != "End" && world.GetTime().FrameCount() < 600) {
        world.RunFrame();
    }
    Say(world, "scene \"" + world.ActiveSceneName() + "\" is active; " +
                   std::to_string(world.RootObjects().size()) + " object(s) in it");
    world.Quit();
    return world.ActiveSceneName() == "End" ? 0 : 1;
}
