/*
 * Builds the text of a float list in a private stream and passes it on in one write, so 1 and 2.5
 * with two decimals come out as (1.00, 2.50).
 */
#include "engine/math/TupleText.h"

#include <iomanip>
#include <ostream>
#include <sstream>

namespace Engine::detail {

std::ostream& WriteTuple(std::ostream& os, std::initializer_list<float> values, int decimals,
                         const char* prefix) {
  std::ostringstream text;  // keeps the caller's stream flags untouched
  text << prefix << '(' << std::fixed << std::setprecision(decimals);
  bool first = true;
  for (float v : values) {
    if (!first) text << ", ";
    text << v;
    first = false;
  }
  text << ')';
  return os << text.str();
}

}  // namespace Engine::detail
