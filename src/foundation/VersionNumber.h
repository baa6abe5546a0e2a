#pragma once
// A dotted version of two to four non-negative decimal components ("1.2", "1.2.3.4"), as
// update folders and version records name them. A component that is not given ranks below any
// given one, so 1.0 < 1.0.0 < 1.0.0.0.
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class VersionFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class VersionNumber {
 public:
  VersionNumber() = default;
  VersionNumber(std::uint32_t major, std::uint32_t minor, std::uint32_t build)
      : parts_{major, minor, build} {}

  // Raises VersionFormatError for anything but 2 to 4 dot-separated decimal numbers.
  static VersionNumber Parse(const std::string& text);
  static std::optional<VersionNumber> TryParse(const std::string& text);

  const std::vector<std::uint32_t>& Parts() const { return parts_; }
  std::string ToString() const;

  std::strong_ordering operator<=>(const VersionNumber& other) const;
  bool operator==(const VersionNumber& other) const { return parts_ == other.parts_; }

 private:
  std::vector<std::uint32_t> parts_;
};
