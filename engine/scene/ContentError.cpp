/*
 * Builds the text of a problem by putting the place parts that are set, outermost first, each
 * followed by ": ", before the message.
 */
#include "engine/scene/ContentError.h"

namespace Engine {

std::string ContentError::Text() const {
    std::string text;
    const auto add = [&text](const std::string& part) {
        if (!part.empty()) {
            text += part;
            text += ": ";
        }
    };
    add(file);
    add(object);
    add(component.empty() ? std::string() : "component " + component);
    add(field.empty() ? std::string() : "field \"" + field + "\"");
    return text + message;
}

}  // namespace Engine
