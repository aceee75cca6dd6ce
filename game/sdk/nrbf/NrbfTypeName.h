#pragma once

#include <string>
#include <string_view>

namespace Kavora::Nrbf {

// Class names as the runtime writes them, compared without the assembly names that generic
// arguments carry: "System.Collections.Generic.List`1[[System.String, mscorlib, Version=...]]"
// and the same list from another runtime version both read "...List`1[[System.String]]".
class TypeName {
public:
    static std::string WithoutAssemblies(std::string_view name);
    static bool Same(std::string_view a, std::string_view b);
};

}  // namespace Kavora::Nrbf
