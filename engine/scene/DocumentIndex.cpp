/*
 * Keeps a document's objects as a flat list of entries linked by index, and resolves textual
 * references against it. A parent must be added before its children, because a child is added with
 * the entry number its parent received. Objects are held through handles, so Find tests that the
 * object still exists before returning it.
 */
#include "engine/scene/DocumentIndex.h"

#include "engine/core/SceneObject.h"

namespace Engine {

int DocumentIndex::Add(SceneObject& object, int parent) {
    // The entry number is the position in `entries_`. Nothing is removed, so numbers stay valid
    // even when the vector reallocates.
    const int entry = static_cast<int>(entries_.size());
    entries_.push_back({object.Name(), Handle<SceneObject>(object), parent, {}});
    if (parent == kTopLevel) {
        topLevel_.push_back(entry);
    } else {
        entries_[static_cast<std::size_t>(parent)].children.push_back(entry);
    }
    return entry;
}

bool DocumentIndex::AddId(const std::string& id, SceneObject& object) {
    // emplace keeps the first object when the id is already taken.
    return ids_.emplace(id, Handle<SceneObject>(object)).second;
}

SceneObject* DocumentIndex::Find(std::string_view reference, std::string& error) const {
    if (reference.starts_with('#')) {
        const auto found = ids_.find(reference.substr(1));
        if (found == ids_.end() || found->second == nullptr) {
            error = "no object of this document has the id \"" + std::string(reference.substr(1)) + "\"";
            return nullptr;
        }
        return found->second.Get();
    }
    // Goes down one name per round: "Root/Panel" looks for "Root" among the top-level entries,
    // then for "Panel" among its children.
    const std::vector<int>* level = &topLevel_;
    const Entry* match = nullptr;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = reference.find('/', start);
        const std::string_view name =
            reference.substr(start, slash == std::string_view::npos ? slash : slash - start);
        match = nullptr;
        // The scan goes on after a match, so a second sibling of the same name is caught as
        // ambiguous.
        for (const int candidate : *level) {
            const Entry& entry = entries_[static_cast<std::size_t>(candidate)];
            if (entry.name != name) {
                continue;
            }
            if (match != nullptr) {
                error = "\"" + std::string(reference) +
                        "\" is ambiguous: more than one object there is named \"" + std::string(name) +
                        "\" (give the object an id)";
                return nullptr;
            }
            match = &entry;
        }
        if (match == nullptr) {
            error = "no object \"" + std::string(reference) + "\" in this document";
            return nullptr;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        level = &match->children;
        start = slash + 1;
    }
    if (match->object == nullptr) {
        error = "the object \"" + std::string(reference) + "\" is gone";
        return nullptr;
    }
    return match->object.Get();
}

// Climbs the parent links and puts each name in front; kTopLevel itself gives an empty path.
std::string DocumentIndex::PathOf(int entry) const {
    std::string path;
    for (int at = entry; at != kTopLevel; at = entries_[static_cast<std::size_t>(at)].parent) {
        const std::string& name = entries_[static_cast<std::size_t>(at)].name;
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

}  // namespace Engine
