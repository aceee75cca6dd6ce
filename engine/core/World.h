#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/AppIdentity.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Handle.h"
#include "engine/core/HookList.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/System.h"
#include "engine/core/SystemSlots.h"
#include "engine/core/tasks/MainThreadQueue.h"
#include "engine/core/tasks/TaskScheduler.h"
#include "engine/core/time/Clock.h"
#include "engine/core/time/Time.h"
#include "engine/storage/StorageFwd.h"

namespace Engine {

// Builds a scene's objects into the world (code for tests, a scene document for the game).
using SceneFactory = std::function<void(World&)>;

// The running engine: it owns every scene object, the clock and time, the task scheduler, the
// engine services, and runs the frame loop. One world exists at a time; World::Current() is it.
class World {
public:
    explicit World(std::unique_ptr<Clock> clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // ---- objects ----
    // During scene set-up or instantiate, hooks of the new components wait until the whole batch
    // is built; otherwise AddComponent on an active object runs OnCreate and OnActivate at once.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; the object and its children are destroyed together.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);
    // Copies an object with its children and registered components; references that point into
    // the copied hierarchy are redirected to the copy. `activeSelf`, when given, is the copy's own
    // active flag from the start (an inactive template gives active copies whose hooks run in the
    // usual order).
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr,
                             std::optional<bool> activeSelf = std::nullopt);
    // The object (a top-level one) and its children survive scene loads.
    void KeepAcrossScenes(SceneObject& object);

    std::vector<SceneObject*> RootObjects() const;
    SceneObject* FindObject(std::string_view name) const;
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (object && (includeInactive || object->ActiveInHierarchy())) {
                for (T* match : object->GetComponents<T>()) {
                    found.push_back(match);
                }
            }
        }
        return found;
    }
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object && (includeInactive || object->ActiveInHierarchy())) {
                if (T* match = object->GetComponent<T>()) {
                    return match;
                }
            }
        }
        return nullptr;
    }

    // ---- scenes ----
    void RegisterScene(std::string name, SceneFactory factory);
    bool HasScene(std::string_view name) const;
    // Single mode, at the end of the current frame; the last request of a frame wins.
    void LoadScene(std::string name);
    // At once: for start-up and tests, never from inside a frame.
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_->Name(); }
    Scene& ActiveScene() const { return *activeScene_; }

    // ---- the frame ----
    void RunFrame();
    // The application went to the background (true) or came back (false).
    void SetAppPaused(bool paused);
    // The application quits: OnAppQuit on every active component, then the quit hooks.
    void Quit();
    void AddQuitHook(std::function<void()> hook);
    // Asks the program to end after this frame (the back end reads it).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Clock& GetClock() { return *clock_; }
    TaskScheduler& Tasks() { return tasks_; }
    TaskHandle StartTask(Task task) { return tasks_.Start(std::move(task), nullptr); }
    Random& GetRandom() { return random_; }
    MainThreadQueue& MainThread() { return mainThread_; }

    // ---- the application ----
    // The persistent data folder (the user's data directory by default) and the built-in data
    // folder (content/ by default). Set them before anything reads or writes there.
    DataFolders& Folders() { return folders_; }
    const AppIdentity& Identity() const { return identity_; }
    // The stored key-value settings, in the persistent data folder ("settings.sqlite"), opened on
    // first use.
    Settings& GetSettings();

    // ---- services ----
    // A service is found by the type it was added as (a table slot per type, no search); of two
    // services of one type, the one that runs first in the frame.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        const auto position = std::upper_bound(systems_.begin(), systems_.end(), added.Order(),
                                               [](int order, const auto& s) { return order < s->Order(); });
        systems_.insert(position, std::move(system));
        RefreshSystemsView();
        const std::size_t slot = SystemSlots::Of<T>();
        if (slot >= systemSlots_.size()) {
            systemSlots_.resize(slot + 1, nullptr);
        }
        if (systemSlots_[slot] == nullptr || added.Order() < systemSlots_[slot]->Order()) {
            systemSlots_[slot] = &added;
        }
        return added;
    }
    // The service of type T, made on first use (services are created lazily by what needs them).
    template <class T>
    T& SystemOf() {
        if (T* existing = GetSystem<T>()) {
            return *existing;
        }
        return AddSystem<T>(*this);
    }
    template <class T>
    T* GetSystem() const {
        const std::size_t slot = SystemSlots::Of<T>();
        return slot < systemSlots_.size() ? static_cast<T*>(systemSlots_[slot]) : nullptr;
    }

    // Per-world single instances of plain classes (the plain singleton kind): made on first use,
    // kept until the world ends.
    template <class T>
    T& PlainSingleton() {
        auto& slot = plainSingletons_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::shared_ptr<void>(std::make_shared<T>());
        }
        return *static_cast<T*>(slot.get());
    }

    // The calls by name waiting for their time (Component::CallByNameLater).
    std::size_t PendingCallCount() const { return delayedCalls_.size(); }

    // Changes whenever an object is made or destroyed, changes activity, parent, sibling order or
    // layer, or gains, loses, enables or disables a component: caches of the hierarchy (the UI's
    // layout, the physics world's colliders) compare it to know they are current.
    std::uint64_t StructureVersion() const { return structureVersion_; }

    // ---- used by SceneObject, Transform and Component ----
    void OnSiblingOrderChanged() { ++structureVersion_; }
    void OnLayerChanged() { ++structureVersion_; }
    void OnActiveChanged(SceneObject& object);
    void OnParentChanged(SceneObject& object);
    void OnComponentAttached(Component& component);
    void OnEnabledChanged(Component& component);
    void ScheduleCall(Component& target, std::string method, double seconds);
    void CancelCalls(const Component& target);

private:
    enum class BatchKind { SceneSetUp, Instantiate };
    struct DelayedCall {
        Handle<Component> target;
        std::string method;
        double due;
        std::int64_t frame;
    };

    // The services in order, as the frame's hooks walk them: a hook may create a service on first
    // use, so each walk holds the view it started with (replaced, never changed in place).
    using SystemsView = std::shared_ptr<const std::vector<System*>>;
    void RefreshSystemsView();

    void BeginBatch(BatchKind kind);
    void EndBatch();
    // Calls `change` on each hook list the component belongs in while it is active.
    template <class Change>
    void ForEachListOf(const Component& component, Change change);
    void UpdateComponentState(Component& component);
    void UpdateComponents(const Handle<SceneObject>& object);
    void Deactivate(Component& component, bool objectGoesInactive);
    void RefreshSubtree(SceneObject& root);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void RunDeferredDestroys();
    void UnloadActiveScene();
    void CompactActive();
    void StartPending();
    void RunDelayedCalls();
    template <class Hook>
    static void ForEachStarted(const HookList& list, Hook hook);
    template <class Hook>
    void ForEachSystem(Hook hook);
    SceneObject& CloneHierarchy(const SceneObject& original, Transform* parent,
                                std::unordered_map<const Anchored*, Anchored*>& remap,
                                std::vector<std::pair<const Component*, Component*>>& components);

    std::unique_ptr<Clock> clock_;
    DataFolders folders_;
    AppIdentity identity_;
    std::unique_ptr<Settings> settings_;
    Time time_;
    TaskScheduler tasks_;
    Random random_;
    MainThreadQueue mainThread_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    // The active components (for pause and quit), and those of them whose class implements a
    // per-frame hook, each list in activation order: a pass calls only the components with work.
    HookList active_{HookList::kActive};
    HookList physicsStepping_{HookList::kPhysicsStep};
    HookList framing_{HookList::kFrame};
    HookList lateFraming_{HookList::kLateFrame};
    std::vector<Handle<Component>> toStart_;
    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<DelayedCall> delayedCalls_;
    std::map<std::string, SceneFactory, std::less<>> scenes_;
    std::string pendingScene_;
    // Indexed by SystemSlots::Of<T>(): the service added as T, or nullptr.
    std::vector<System*> systemSlots_;
    std::vector<std::unique_ptr<System>> systems_;
    SystemsView systemsView_ = std::make_shared<const std::vector<System*>>();
    std::map<std::type_index, std::shared_ptr<void>> plainSingletons_;
    std::vector<std::function<void()>> quitHooks_;
    std::uint64_t structureVersion_ = 0;
    int batchDepth_ = 0;
    BatchKind batchKind_ = BatchKind::SceneSetUp;
    std::vector<Handle<SceneObject>> batchObjects_;
    double physicsAccumulator_ = 0.0;
    bool quitRequested_ = false;
    bool quit_ = false;
    bool inFrame_ = false;
};

}  // namespace Engine
