/*
 * Reads a colour by trying the names first and then a whole decimal number.
 */
#include "station/PieceColor.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace {

// The index is the enum's value, so the order must match PieceColor: "Green" is at 3.
constexpr std::array<std::string_view, 6> kNames = {"Grey", "Red", "Yellow", "Green", "Black", "Brown"};

// The casts matter: std::tolower is undefined for a negative char.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<PieceColor> ParsePieceColor(std::string_view text) {
  text = Trim(text);
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (SameIgnoringCase(text, kNames[i])) return static_cast<PieceColor>(i);
  // A number is taken as the colour's value, named or not.
  std::string_view digits = text;
  // std::from_chars takes no leading plus, so it goes here: "+3" gives Green.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The number must use up the whole text: "3x" stops at the x and gives nothing.
  if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty())
    return static_cast<PieceColor>(value);
  return std::nullopt;
}
