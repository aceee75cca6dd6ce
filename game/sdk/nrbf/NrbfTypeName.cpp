#include "game/sdk/nrbf/NrbfTypeName.h"

namespace Kavora::Nrbf {

// A generic argument is bracketed inside the argument list: "[[Name, Assembly],[Name, Assembly]]".
// A comma at an even bracket depth (inside one argument) starts that argument's assembly name, which
// runs to the bracket that closes the argument; a comma at an odd depth separates arguments or
// belongs to an array rank ("[,]"); at depth 0 it starts the assembly of the whole name.
std::string TypeName::WithoutAssemblies(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    int depth = 0;
    int skipDepth = -1;  // >= 0 while skipping an assembly name opened at that depth
    for (const char c : name) {
        if (c == '[') {
            ++depth;
        }
        if (skipDepth >= 0) {
            if (c == ']' && depth == skipDepth) {
                skipDepth = -1;
                out += c;
            }
        } else if (c == ',' && depth == 0) {
            break;
        } else if (c == ',' && depth % 2 == 0) {
            skipDepth = depth;
        } else if (c != ' ' || !out.empty()) {
            out += c;
        }
        if (c == ']') {
            --depth;
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

bool TypeName::Same(std::string_view a, std::string_view b) {
    return WithoutAssemblies(a) == WithoutAssemblies(b);
}

}  // namespace Kavora::Nrbf
