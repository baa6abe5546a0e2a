#pragma once
// The current local time as text, in the forms the diagnostics write.
#include <string>

namespace Vorn {
// "yyyy-MM-dd HH:mm:ss"
std::string LocalDateTimeText();
// "HH:mm:ss"
std::string LocalClockText();
}  // namespace Vorn
