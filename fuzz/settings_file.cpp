// The saved settings file data.bin: any text gives a record or none (a fresh one is then
// made), never a crash however deep it nests; a record that reads writes back to text that
// reads to the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/Storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto s = Storage::FromJson(text)) {
    const std::string written = s->ToJson();
    auto back = Storage::FromJson(written);
    if (!back || back->ToJson() != written) __builtin_trap();
  }
  return 0;
}
