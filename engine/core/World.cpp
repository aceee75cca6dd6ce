// The world: its objects, their components' hooks, the scenes and the frame that drives them all.
//
// Sections:
//   lifetime         making and tearing down the world; the systems view and the settings
//   objects          creating, destroying (at the frame's end), keeping and finding objects
//   lifecycle        components' create, activate and deactivate hooks as state changes; batches
//   destruction      tearing objects and components down now; the destroys deferred to the frame's end
//   instantiate      copying a hierarchy, its components and their fields, references remapped
//   scenes           registering, loading and unloading scenes
//   the frame        the phases of a frame in order, delayed calls, the start of new components
//   the application  pause and quit, reported to the components; quit hooks

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/storage/Settings.h"

namespace Engine {
namespace {

// The world constructed last. It becomes null when that world is destroyed, even if an older one
// is still alive.
World* current = nullptr;

// How many fixed steps one frame may run: enough for the longest (capped) frame; a backlog past
// it is dropped, so the simulation slows down instead of spiralling.
constexpr int kMaximumPhysicsSteps = 20;
// Start-phase rounds: components created by OnStart start in the same phase, up to this depth.
constexpr int kMaximumStartRounds = 16;

// Lists parents before their children, which the refresh of the active flags relies on. The
// pointers are raw, so callers that go on to run hooks copy them into handles first.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) {
        CollectSubtree(child->Object(), out);
    }
}

}  // namespace

// Gives the world access to the protected hooks of components.
class ComponentHooks {
public:
    static void Create(Component& c) { c.OnCreate(); }
    static void Activate(Component& c) { c.OnActivate(); }
    static void Deactivate(Component& c) { c.OnDeactivate(); }
    static void Start(Component& c) { c.OnStart(); }
    static void Frame(Component& c) { c.OnFrame(); }
    static void LateFrame(Component& c) { c.OnLateFrame(); }
    static void PhysicsStep(Component& c) { c.OnPhysicsStep(); }
    static void Destroying(Component& c) { c.OnDestroying(); }
    static void AppPaused(Component& c, bool paused) { c.OnAppPaused(paused); }
    static void AppQuit(Component& c) { c.OnAppQuit(); }
};

// ---- lifetime ----

World::World(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      folders_(DataFolders::DefaultPersistent("puzzle-parade"), "content"),
      identity_(AppIdentity::FromBuild()),
      time_(*clock_),
      tasks_(time_),
      activeScene_(std::make_unique<Scene>("")),
      keptScene_(std::make_unique<Scene>("KeptAcrossScenes", true)) {
    if (current != nullptr) {
        Log::Error("A second world was created; the newest one is World::Current()");
    }
    current = this;
}

World::~World() {
    // Every object goes with its hooks, so components can let go of what they hold.
    const auto roots = RootObjects();
    // Top-level objects are enough, as DestroyNow takes the whole subtree. A hook may destroy
    // another root on the way, and its handle then gives null.
    const std::vector<Handle<SceneObject>> handles(roots.begin(), roots.end());
    for (const auto& handle : handles) {
        if (SceneObject* root = handle.Get()) {
            DestroyNow(*root);
        }
    }
    objects_.clear();
    if (current == this) {
        current = nullptr;
    }
}

World* World::Current() {
    return current;
}

// Builds a new list instead of changing the old one. A walk in progress holds its own reference to
// the list it began with, so replacing the view doesn't disturb it.
void World::RefreshSystemsView() {
    auto view = std::make_shared<std::vector<System*>>();
    view->reserve(systems_.size());
    for (const auto& system : systems_) {
        view->push_back(system.get());
    }
    systemsView_ = std::move(view);
}

Settings& World::GetSettings() {
    if (!settings_) {
        // The folder must exist before the settings file inside it is opened. Both wait for the
        // first call, so a world that never asks for settings doesn't open the file.
        folders_.EnsurePersistentExists();
        settings_ = std::make_unique<Settings>(folders_.Persistent() / "settings.sqlite");
    }
    return *settings_;
}

// ---- objects ----

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    // A child joins its parent's scene, so what is created below a kept object is kept as well.
    Scene& scene = parent != nullptr ? parent->Object().GetScene() : *activeScene_;
    ++structureVersion_;
    objects_.push_back(std::make_unique<SceneObject>(*this, scene, std::move(name)));
    SceneObject& object = *objects_.back();
    if (parent != nullptr) {
        // Links the two sides directly instead of through SetParent: the new object has no
        // components to notify and no world pose to preserve. Only its active flag, which starts
        // as true, must be brought in line with the parent.
        object.GetTransform().parent_ = parent;
        parent->children_.push_back(&object.GetTransform());
        object.RefreshActiveInHierarchy();
    }
    if (batchDepth_ > 0) {
        // The order of creation is the order in which EndBatch brings the objects' components up
        // to date.
        batchObjects_.emplace_back(object);
    }
    return object;
}

void World::Destroy(SceneObject& object) {
    if (object.destroying_) {
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // Marking the whole subtree makes a later Destroy of one of its children do nothing, so the
    // root's entry in the queue is enough. The objects stay in place until the deferred destroys
    // run.
    for (SceneObject* o : subtree) {
        o->destroying_ = true;
    }
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component& component) {
    if (!component.destroyRequested_) {
        // The mark alone runs no hook, but from here on UpdateComponentState treats the component
        // as one that must not be active.
        component.destroyRequested_ = true;
        componentDestroyQueue_.emplace_back(component);
    }
}

void World::DestroyImmediate(SceneObject& object) {
    DestroyNow(object);
}

void World::KeepAcrossScenes(SceneObject& object) {
    if (object.GetTransform().Parent() != nullptr) {
        Log::Error("Only top-level objects can be kept across scenes", object.Name());
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // Children change scene too, since CreateObject takes the scene from the direct parent.
    for (SceneObject* o : subtree) {
        o->scene_ = keptScene_.get();
    }
}

std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_) {
        // DestroyNow empties slots before it removes them, so code run by a destructor can meet
        // null entries here.
        if (object && object->GetTransform().Parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

// Gives the first match in order of creation; inactive objects are not found.
SceneObject* World::FindObject(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object && object->ActiveInHierarchy() && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

// ---- lifecycle ----

void World::OnComponentAttached(Component& component) {
    ++structureVersion_;
    if (batchDepth_ == 0) {
        UpdateComponentState(component);
    }
}

void World::OnEnabledChanged(Component& component) {
    ++structureVersion_;
    // During a batch a component that hasn't had OnCreate waits for the batch's end, while one
    // that was already running reacts at once.
    if (batchDepth_ == 0 || component.created_) {
        UpdateComponentState(component);
    }
}

void World::OnActiveChanged(SceneObject& object) {
    RefreshSubtree(object);
}

void World::OnParentChanged(SceneObject& object) {
    RefreshSubtree(object);
}

void World::RefreshSubtree(SceneObject& root) {
    ++structureVersion_;
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    // The flags of the whole subtree are settled before the first hook runs, so no hook sees a
    // parent switched and its child not yet.
    for (SceneObject* o : subtree) {
        o->RefreshActiveInHierarchy();
    }
    if (batchDepth_ > 0) {
        return;  // the batch's end brings every component up to date
    }
    const std::vector<Handle<SceneObject>> handles(subtree.begin(), subtree.end());
    for (const auto& handle : handles) {
        UpdateComponents(handle);
    }
}

// Picks the lists a component belongs to: the active list always, the others by its frame hook
// bits. With only kFrameHook set, these are active_ and framing_. Adding and removing both go
// through here, so the bits must not change while the component is listed.
template <class Change>
void World::ForEachListOf(const Component& component, Change change) {
    change(active_);
    if ((component.frameHooks_ & FrameHooks::kPhysicsStepHook) != 0) {
        change(physicsStepping_);
    }
    if ((component.frameHooks_ & FrameHooks::kFrameHook) != 0) {
        change(framing_);
    }
    if ((component.frameHooks_ & FrameHooks::kLateFrameHook) != 0) {
        change(lateFraming_);
    }
}

// Compares the state a component should have with the hooks it has already been given, recorded in
// created_ and activeNotified_, and runs what is missing. Calling it again without a change does
// nothing. A disabled component on an active object still gets OnCreate, but no OnActivate until
// it is enabled.
void World::UpdateComponentState(Component& component) {
    // Hooks may destroy the component or its object at once: re-check after each one.
    const Handle<Component> self(component);
    SceneObject& object = component.Object();
    if (object.ActiveInHierarchy() && !component.destroyRequested_ && !component.created_) {
        // Set before the hook, so that a nested update caused by OnCreate doesn't create the
        // component a second time.
        component.created_ = true;
        ComponentHooks::Create(component);
        // The handle must be tested first: if the component went together with its object, reading
        // the object would touch freed memory.
        if (self == nullptr || object.tearingDown_) {
            return;
        }
    }
    // Worked out only after OnCreate, which may have disabled the component or switched its object
    // off.
    const bool activeNow = object.ActiveInHierarchy() && component.enabled_ && !component.destroyRequested_ &&
                           !object.tearingDown_;
    if (activeNow && !component.activeNotified_) {
        component.activeNotified_ = true;
        ForEachListOf(component, [&component](HookList& list) { list.Add(component); });
        // OnStart comes once in a component's life, so one that is activated again after its start
        // isn't queued.
        if (!component.started_) {
            toStart_.emplace_back(component);
        }
        // The last step, because the hook may destroy the component and nothing may touch it
        // afterwards.
        ComponentHooks::Activate(component);
    } else if (!activeNow && component.activeNotified_) {
        // Tells a component that was merely disabled from one whose object went inactive; only the
        // latter loses its tasks.
        Deactivate(component, !object.ActiveInHierarchy());
    }
}

void World::UpdateComponents(const Handle<SceneObject>& object) {
    // Walk handles: a hook may add components, or destroy the object or some of its components.
    std::vector<Handle<Component>> components;
    if (const SceneObject* o = object.Get()) {
        for (const auto& c : o->components_) {
            components.emplace_back(c.get());
        }
    }
    for (const auto& handle : components) {
        // Once a hook has destroyed the object there is nothing left to update.
        if (object == nullptr) {
            return;
        }
        if (Component* c = handle.Get()) {
            UpdateComponentState(*c);
        }
    }
}

// The flag, the lists and the tasks are settled before the hook runs, so OnDeactivate may change
// the component's state again or destroy it.
void World::Deactivate(Component& component, bool objectGoesInactive) {
    component.activeNotified_ = false;
    ForEachListOf(component, [&component](HookList& list) { list.Remove(component); });
    if (objectGoesInactive) {
        tasks_.StopAll(component);
    }
    ComponentHooks::Deactivate(component);
}

void World::BeginBatch(BatchKind kind) {
    // Only the outermost batch sets the kind and empties the list; one opened inside it adds its
    // objects to the same list.
    if (batchDepth_++ == 0) {
        batchKind_ = kind;
        batchObjects_.clear();
    }
}

void World::EndBatch() {
    // An inner batch only lowers the count, say from 2 to 1; the hooks wait until it reaches 0.
    if (--batchDepth_ > 0) {
        return;
    }
    // Taken out of the member first: the depth is 0 again, so a hook that opens a batch of its own
    // would clear the list during the walk.
    const std::vector<Handle<SceneObject>> built = std::move(batchObjects_);
    batchObjects_.clear();
    for (const auto& handle : built) {
        UpdateComponents(handle);
    }
    // Filtered only after the hooks have run, so that services don't get objects which those hooks
    // destroyed or marked for destruction.
    std::vector<SceneObject*> objects;
    for (const auto& handle : built) {
        if (SceneObject* object = handle.Get(); object != nullptr && !object->destroying_) {
            objects.push_back(object);
        }
    }
    ForEachSystem([&](System& system) {
        if (batchKind_ == BatchKind::SceneSetUp) {
            system.OnSceneSetUp(*activeScene_, objects);
        } else {
            system.OnObjectsInstantiated(objects);
        }
    });
}

// ---- destruction ----

void World::DestroyNow(SceneObject& object) {
    if (object.tearingDown_) {
        return;  // a hook of its own teardown asked again
    }
    // Tells, after the hooks have run, whether the object still exists.
    const Handle<SceneObject> root(object);
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Handle<SceneObject>> handles(subtree.begin(), subtree.end());
    // The whole subtree is marked before any hook runs. A hook that asks to destroy one of these
    // objects then changes nothing, and UpdateComponentState no longer activates their components.
    for (SceneObject* o : subtree) {
        o->destroying_ = true;
        o->tearingDown_ = true;
    }
    const auto componentsOf = [](const SceneObject& o) {
        std::vector<Handle<Component>> list;
        for (const auto& c : o.components_) {
            list.emplace_back(c.get());
        }
        return list;
    };
    // Hooks may add or destroy components: every walk goes over handles.
    for (const auto& handle : handles) {
        if (const SceneObject* o = handle.Get()) {
            for (const auto& c : componentsOf(*o)) {
                if (Component* component = c.Get()) {
                    // Needed apart from Deactivate, because a disabled component isn't notified as
                    // active but may still have tasks running.
                    tasks_.StopAll(*component);
                    if (component->activeNotified_) {
                        Deactivate(*component, true);
                    }
                }
            }
        }
    }
    for (const auto& handle : handles) {
        if (const SceneObject* o = handle.Get()) {
            for (const auto& c : componentsOf(*o)) {
                if (Component* component = c.Get()) {
                    CancelCalls(*component);
                    // OnDestroying is the counterpart of OnCreate; a component that was never
                    // active in its object's lifetime gets neither.
                    if (component->created_) {
                        ComponentHooks::Destroying(*component);
                    }
                }
                if (Component* component = c.Get()) {
                    tasks_.StopAll(*component);  // tasks started by OnDestroying end here too
                }
            }
        }
    }
    ++structureVersion_;
    // A hook may have destroyed a parent of this object, which took the object with it. The
    // reference is then dead and the work is already done.
    if (root == nullptr) {
        return;
    }
    // Removes the object from its parent's list of children, which would otherwise keep a pointer
    // to freed memory.
    object.GetTransform().DetachFromParent();
    // Collected again, since hooks may have added, removed or moved children after the first list
    // was made.
    subtree.clear();
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) {
        for (auto& slot : objects_) {
            if (slot.get() == o) {
                // Emptying the slot leaves the vector's length alone while the destructor runs;
                // the empty slots are removed together at the end.
                slot.reset();
                break;
            }
        }
    }
    std::erase(objects_, nullptr);
}

void World::DestroyComponentNow(Component& component) {
    SceneObject& object = component.Object();
    tasks_.StopAll(component);
    if (component.activeNotified_) {
        // Passes false because the object itself stays active; the component's tasks were stopped
        // just before.
        Deactivate(component, false);
    }
    CancelCalls(component);
    if (component.created_) {
        ComponentHooks::Destroying(component);
    }
    // Stops tasks that the two hooks above may have started.
    tasks_.StopAll(component);
    // This deletes the component, so it must come after the last use of it.
    std::erase_if(object.components_, [&](const auto& c) { return c.get() == &component; });
    ++structureVersion_;
}

void World::RunDeferredDestroys() {
    // Destroys requested by OnDestroying hooks are carried out in the same phase.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Each queue is moved out before its walk, as hooks may add to it. An object that an
        // OnDestroying hook passes to Destroy lands in the emptied queue and goes in the next
        // round. Entries already gone with a parent give null.
        const auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const auto& handle : components) {
            if (Component* component = handle.Get()) {
                DestroyComponentNow(*component);
            }
        }
        const auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& handle : objects) {
            if (SceneObject* object = handle.Get()) {
                DestroyNow(*object);
            }
        }
    }
}

// ---- instantiate ----

SceneObject& World::CloneHierarchy(const SceneObject& original, Transform* parent,
                                   std::unordered_map<const Anchored*, Anchored*>& remap,
                                   std::vector<std::pair<const Component*, Component*>>& components) {
    // Runs inside Instantiate's batch, so no hook sees a half-built copy. The scene comes from the
    // new parent or is the active one, so the copy of a kept object is kept only below a kept
    // parent.
    SceneObject& copy = CreateObject(original.Name(), parent);
    remap[&original] = &copy;
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    // Written directly, since SetActive would report to the world; the refresh below brings the
    // derived flag up to date before the children are made.
    copy.activeSelf_ = original.activeSelf_;
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
    copy.RefreshActiveInHierarchy();
    for (const auto& component : original.components_) {
        const TypeInfo* type = TypeRegistry::Instance().Of(*component);
        std::unique_ptr<Component> made = type != nullptr ? type->Create() : nullptr;
        if (!made) {
            Log::Error("Instantiate: a component of an unregistered or abstract type was left out",
                       original.Name());
            continue;
        }
        // Goes straight into the field; the update at the batch's end reads it to decide on
        // OnActivate.
        made->enabled_ = component->enabled_;
        Component& attached = copy.Attach(std::move(made));
        remap[component.get()] = &attached;
        // Only notes the pair. Fields are copied once the whole hierarchy exists, because one may
        // refer to an object or component that is cloned later.
        components.emplace_back(component.get(), &attached);
    }
    for (const Transform* child : from.Children()) {
        CloneHierarchy(child->Object(), &to, remap, components);
    }
    return copy;
}

SceneObject& World::Instantiate(const SceneObject& original, Transform* parent,
                                std::optional<bool> activeSelf) {
    BeginBatch(BatchKind::Instantiate);
    std::unordered_map<const Anchored*, Anchored*> remap;
    std::vector<std::pair<const Component*, Component*>> components;
    SceneObject& copy = CloneHierarchy(original, parent, remap, components);
    // The override applies to the top object of the copy and comes before any hook: with false,
    // none of its components gets OnCreate until it is activated.
    if (activeSelf) {
        copy.activeSelf_ = *activeSelf;
        RefreshSubtree(copy);  // inside the batch: flags only, hooks at its end
    }
    const CopyContext context(&remap);
    for (const auto& pair : components) {
        // The original is only read; the registry's field accessors are not const-qualified.
        Component& from = const_cast<Component&>(*pair.first);
        Component& to = *pair.second;
        // The type can't be null here, since components of unregistered types were left out of the
        // pairs.
        TypeRegistry::Instance().Of(from)->ForEachField([&](const FieldInfo& field) {
            field.type->Copy(field.address(from), field.address(to), context);
        });
    }
    // The hooks start only now, after the fields are filled, so OnCreate sees the copied values.
    // Inside an outer batch they wait for that batch's end.
    EndBatch();
    return copy;
}

// ---- scenes ----

void World::RegisterScene(std::string name, SceneFactory factory) {
    // Registering a name again replaces its factory.
    scenes_[std::move(name)] = std::move(factory);
}

bool World::HasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

void World::LoadScene(std::string name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return;
    }
    // Only notes the name; the load happens at the end of a frame. Of several requests before
    // then, the last one counts.
    pendingScene_ = std::move(name);
}

void World::UnloadActiveScene() {
    // Services hear of the unloading while the scene's objects still exist.
    ForEachSystem([&](System& system) { system.OnSceneUnloading(*activeScene_); });
    const auto roots = RootObjects();
    const std::vector<Handle<SceneObject>> handles(roots.begin(), roots.end());
    for (const auto& handle : handles) {
        if (SceneObject* root = handle.Get(); root != nullptr && !root->KeptAcrossScenes()) {
            DestroyNow(*root);
        }
    }
    destroyQueue_.clear();
}

void World::LoadSceneNow(const std::string& name) {
    if (inFrame_) {
        LoadScene(name);  // never tear a scene down under the running frame
        return;
    }
    const auto found = scenes_.find(name);
    if (found == scenes_.end()) {
        Log::Error("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return;
    }
    UnloadActiveScene();
    const SceneFactory factory = found->second;  // the factory may register scenes itself
    // The old scene is replaced only after the unloading, because objects hold a plain pointer to
    // their scene.
    activeScene_ = std::make_unique<Scene>(name);
    // With the factory inside a batch, the scene's components get their first hooks when all of
    // its objects are in place.
    BeginBatch(BatchKind::SceneSetUp);
    factory(*this);
    EndBatch();
}

// ---- the frame ----

template <class Hook>
void World::ForEachSystem(Hook hook) {
    const SystemsView systems = systemsView_;  // held for the whole walk
    for (System* system : *systems) {
        hook(*system);
    }
}

// Passes over components that are active but haven't had OnStart, so no frame, pause or quit hook
// comes before it.
template <class Hook>
void World::ForEachStarted(const HookList& list, Hook hook) {
    list.ForEach([&hook](Component& component) {
        if (component.started_) {
            hook(component);
        }
    });
}

void World::CompactActive() {
    active_.Compact();
    physicsStepping_.Compact();
    framing_.Compact();
    lateFraming_.Compact();
}

void World::StartPending() {
    std::vector<Handle<Component>> starting;
    // Components activated by an OnStart land in the emptied list and start in the next round.
    // After 16 rounds the rest wait for the next frame's start phase.
    for (int round = 0; round < kMaximumStartRounds && !toStart_.empty(); ++round) {
        starting.swap(toStart_);
        for (const auto& handle : starting) {
            Component* component = handle.Get();
            // One that was deactivated while waiting is dropped here and queued again on its next
            // activation. The test of started_ catches a component that was queued twice that way.
            if (component != nullptr && component->activeNotified_ && !component->started_) {
                component->started_ = true;
                ComponentHooks::Start(*component);
            }
        }
        starting.clear();
    }
}

void World::ScheduleCall(Component& target, std::string method, double seconds) {
    // Notes the due time and the present frame: at game time 2.0 a delay of 0.5 is due at 2.5. The
    // frame number keeps a delay of 0 from running in the frame that asked for it.
    delayedCalls_.push_back(
        {Handle<Component>(target), std::move(method), time_.GameTime() + seconds, time_.FrameCount()});
}

void World::CancelCalls(const Component& target) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& call) { return call.target.Get() == &target; });
}

void World::RunDelayedCalls() {
    if (delayedCalls_.empty()) {
        return;
    }
    // Due calls are moved out before any is made, because a called method may schedule or cancel
    // calls and so change the list. They run in the order they were scheduled, not by due time.
    std::vector<DelayedCall> due;
    std::erase_if(delayedCalls_, [&](DelayedCall& call) {
        if (call.target == nullptr) {
            return true;
        }
        // The small margin absorbs rounding: a call due at 2.5 also runs at 2.4999999999.
        if (call.frame < time_.FrameCount() && time_.GameTime() + 1e-9 >= call.due) {
            due.push_back(std::move(call));
            return true;
        }
        return false;
    });
    for (const DelayedCall& call : due) {
        Component* target = call.target.Get();
        // An earlier call in this same round may have destroyed the target.
        if (target == nullptr) {
            continue;
        }
        const TypeInfo* type = TypeRegistry::Instance().Of(*target);
        const MethodInfo* method = type != nullptr ? type->FindMethod(call.method) : nullptr;
        if (method == nullptr) {
            Log::Error("CallByNameLater: no method '" + call.method + "' is registered on this component",
                       target->Object().Name());
            continue;
        }
        method->invoke(*target, Value{});
    }
}

void World::RunFrame() {
    // While this is set, LoadSceneNow only notes the scene.
    inFrame_ = true;
    CompactActive();
    // 1. clock
    time_.BeginFrame(clock_->AdvanceFrame());
    tasks_.BeginFrame();
    // Comes before the start phase, so components activated here can still start in this frame.
    mainThread_.Drain();
    // 2. start
    StartPending();
    // 3. physics: fixed steps of scaled time
    physicsAccumulator_ += time_.DeltaTime();
    // With a step of 0.02, say, and 0.05 gathered, two steps run and 0.01 is carried to the next
    // frame. The margin keeps a sum that rounding left just short of a step from being put off.
    for (int step = 0; step < kMaximumPhysicsSteps && physicsAccumulator_ + 1e-9 >= Time::kFixedStep;
         ++step) {
        physicsAccumulator_ -= Time::kFixedStep;
        time_.inPhysicsStep_ = true;
        ForEachStarted(physicsStepping_, [](Component& c) { ComponentHooks::PhysicsStep(c); });
        ForEachSystem([&](System& system) { system.FixedStep(Time::kFixedStep); });
        time_.inPhysicsStep_ = false;
    }
    // True only when the cap ended the loop. With the same step and 0.51 gathered, 20 steps use
    // 0.4; of the 0.11 left, only the part below a whole step, 0.01, is kept.
    if (physicsAccumulator_ >= Time::kFixedStep) {
        physicsAccumulator_ = std::fmod(physicsAccumulator_, Time::kFixedStep);
    }
    // 4. input
    ForEachSystem([&](System& system) { system.ProcessInput(); });
    // 5. frame
    ForEachStarted(framing_, [](Component& c) { ComponentHooks::Frame(c); });
    // 6. tasks and delayed calls
    tasks_.RunFramePhase();
    RunDelayedCalls();
    // 7. tweens
    ForEachSystem([&](System& system) { system.AdvanceTweens(); });
    // 8. late frame
    ForEachStarted(lateFraming_, [](Component& c) { ComponentHooks::LateFrame(c); });
    // 9. render
    ForEachSystem([&](System& system) { system.Render(); });
    // 10. end of frame
    tasks_.RunEndOfFramePhase();
    // 11. deferred destroys, then a pending scene load
    RunDeferredDestroys();
    // Cleared after the destroys, so a scene load asked for by their hooks is put off, and before
    // the load below, which would otherwise only be noted again.
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        // Empties the request before loading, so that a scene requested during the load is kept
        // for the end of the next frame.
        const std::string next = std::exchange(pendingScene_, {});
        LoadSceneNow(next);
    }
}

// ---- the application ----

void World::SetAppPaused(bool paused) {
    ForEachStarted(active_, [paused](Component& c) { ComponentHooks::AppPaused(c, paused); });
}

void World::Quit() {
    if (quit_) {
        return;
    }
    // Set before the hooks, so a hook that calls Quit again returns at once.
    quit_ = true;
    ForEachStarted(active_, [](Component& c) { ComponentHooks::AppQuit(c); });
    // Walks a copy, as a hook may add another one; one added during the walk isn't called.
    const auto hooks = quitHooks_;
    for (const auto& hook : hooks) {
        hook();
    }
}

void World::AddQuitHook(std::function<void()> hook) {
    quitHooks_.push_back(std::move(hook));
}

}  // namespace Engine
