// The content catalogue (catalog.json), which an update may replace: any text is read or
// refused with the catalogue's own exception, never a crash however deep it nests.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/catalog/CatalogException.h"
#include "engine/catalog/ResourceLocator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto locator = Engine::ResourceLocator::FromJson(std::string_view(reinterpret_cast<const char*>(data), size),
                                                     "catalog.json", "content");
    if (!locator) __builtin_trap();
  } catch (const Engine::CatalogException&) {
    // A damaged catalogue is reported by its exception; that is the expected outcome.
  }
  return 0;
}
