#pragma once
// The host's own classes that scripts reach, by their full script names. Each one's binding
// registers itself from its own source file; this list is what the registry is checked
// against.
#include <string>
#include <vector>

namespace Bindings {

const std::vector<std::string>& OwnClasses();

}  // namespace Bindings
