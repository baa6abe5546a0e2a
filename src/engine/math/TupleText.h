#pragma once
// The engine prints its value types as "(a, b, c)" with a fixed number of decimals.
#include <initializer_list>
#include <iosfwd>

namespace Engine::detail {

std::ostream& WriteTuple(std::ostream& os, std::initializer_list<float> values, int decimals,
                         const char* prefix = "");

}  // namespace Engine::detail
