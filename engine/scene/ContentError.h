#pragma once

#include <string>

namespace Engine {

// One problem found in content: the file, the place inside it and what was wrong, e.g.
//   content/scenes/Level1.json: Root/Panel: component Image: field "fillAmount": expected a
//   number, got "x"
struct ContentError {
    std::string file;       // as the content folder's name and the content path: "content/scenes/A.json"
    std::string object;     // the object's path in its document: "Root/Panel"
    std::string component;  // the component's type name
    std::string field;      // the field, with the place inside it: "steps[2].delay"
    std::string message;

    std::string Text() const;
};

}  // namespace Engine
