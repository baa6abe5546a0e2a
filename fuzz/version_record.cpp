// Version records as the update server sends them and the device keeps them: any text is
// read or refused with an exception, never a crash, however deep it nests; a record that reads
// writes back to text that reads to the same record.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "assets/Version.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const VersionCtrl::Version v = VersionCtrl::Version::FromJson(text);
    const std::string written = v.ToJson();
    if (VersionCtrl::Version::FromJson(written).ToJson() != written) __builtin_trap();
    try {
      v.CheckSafeNames();
    } catch (const std::invalid_argument&) {
      // Names that cannot be folders are refused; that is the expected outcome.
    }
  } catch (const std::exception&) {
    // Text that is not a record raises; that is the expected outcome.
  }
  return 0;
}
