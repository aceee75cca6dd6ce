#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"

namespace Engine {

// The objects of one built document, found the way its references name them: by path from a
// top-level object of the document ("Root/Panel/Button") or by the id an object carries ("#play").
class DocumentIndex {
public:
    static constexpr int kTopLevel = -1;

    // Adds an object under its parent's entry (kTopLevel for a top-level object); returns its entry.
    int Add(SceneObject& object, int parent);
    // False when another object of the document has the id.
    bool AddId(const std::string& id, SceneObject& object);

    // The object a reference names, or nullptr with the reason in `error`.
    SceneObject* Find(std::string_view reference, std::string& error) const;
    // "Root/Panel" of an entry, for messages.
    std::string PathOf(int entry) const;

private:
    struct Entry {
        std::string name;
        Handle<SceneObject> object;
        int parent = kTopLevel;
        std::vector<int> children;
    };

    std::vector<Entry> entries_;
    std::vector<int> topLevel_;
    std::map<std::string, Handle<SceneObject>, std::less<>> ids_;
};

}  // namespace Engine
