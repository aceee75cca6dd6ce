/*
 * Lets tests observe the order of component hooks: each recorder appends to a journal the test
 * owns, and optional callbacks let a test act from inside a hook.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Engine::Testing {

// A component that writes each hook it receives into a shared journal as "id:hook".
class Recorder : public Component {
public:
    // Not owned, so it must outlive the component; while null, notes are dropped.
    std::vector<std::string>* journal = nullptr;
    std::string id;
    // Callbacks run after the hook's own note, so whatever they cause is journaled behind it.
    std::function<void(Recorder&)> onFrame;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onCreate;

    void Note(const std::string& hook) const {
        if (journal != nullptr) {
            journal->push_back(id + ":" + hook);
        }
    }

protected:
    void OnCreate() override {
        Note("create");
        if (onCreate)
            onCreate(*this);
    }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnStart() override {
        Note("start");
        if (onStart)
            onStart(*this);
    }
    void OnFrame() override {
        Note("frame");
        if (onFrame)
            onFrame(*this);
    }
    void OnDestroying() override { Note("destroying"); }
};

// Adds a recorder to an object.
inline Recorder& Record(SceneObject& object, std::vector<std::string>& journal, std::string id) {
    auto recorder = std::make_unique<Recorder>();
    // Filled in before Attach, because a create hook run with a null journal would go unrecorded.
    recorder->journal = &journal;
    recorder->id = std::move(id);
    // The cast is exact: the attached component is the Recorder made above.
    return static_cast<Recorder&>(object.Attach(std::move(recorder)));
}

}  // namespace Engine::Testing
