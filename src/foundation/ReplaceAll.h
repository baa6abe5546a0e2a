#pragma once
// Every occurrence of a text replaced, left to right, each replacement skipped over (so
// "aabb" without "ab" is "ab", as the content's naming rules expect).
#include <string>
#include <string_view>

inline std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

inline std::string RemoveAll(std::string text, std::string_view part) { return ReplaceAll(std::move(text), part, ""); }
