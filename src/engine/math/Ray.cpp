/*
 * Prints a ray by streaming its two vectors through their own operators.
 */
#include "engine/math/Ray.h"

#include <ostream>

namespace Engine {

std::ostream& operator<<(std::ostream& os, const Ray& r) {
  return os << "Origin: " << r.origin << ", Dir: " << r.direction;
}

}  // namespace Engine
