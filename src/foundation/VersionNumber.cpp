#include "foundation/VersionNumber.h"

#include <limits>

VersionNumber VersionNumber::Parse(const std::string& text) {
  auto v = TryParse(text);
  if (!v) throw VersionFormatError("not a dotted version: \"" + text + "\"");
  return *v;
}

std::optional<VersionNumber> VersionNumber::TryParse(const std::string& text) {
  VersionNumber v;
  size_t pos = 0;
  for (;;) {
    const size_t dot = text.find('.', pos);
    const std::string part = text.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
    if (part.empty() || part.size() > 10) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    v.parts_.push_back(static_cast<std::uint32_t>(n));
    if (v.parts_.size() > 4) return std::nullopt;
    if (dot == std::string::npos) break;
    pos = dot + 1;
  }
  if (v.parts_.size() < 2) return std::nullopt;
  return v;
}

std::string VersionNumber::ToString() const {
  std::string s;
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (i) s += '.';
    s += std::to_string(parts_[i]);
  }
  return s;
}

std::strong_ordering VersionNumber::operator<=>(const VersionNumber& other) const {
  const size_t n = std::max(parts_.size(), other.parts_.size());
  for (size_t i = 0; i < n; ++i) {
    const bool mine = i < parts_.size();
    const bool theirs = i < other.parts_.size();
    if (mine != theirs) return mine ? std::strong_ordering::greater : std::strong_ordering::less;
    if (parts_[i] != other.parts_[i]) return parts_[i] <=> other.parts_[i];
  }
  return std::strong_ordering::equal;
}
