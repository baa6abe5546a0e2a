/*
 * Converts a folder list to and from one line of text.
 */
#include "skill/SkillAttributes.h"

namespace {
std::string TrimOf(const std::string& text, const char* characters) {
  const auto first = text.find_first_not_of(characters);
  // Text made up of trimmed characters alone ends here, so the search from the back below always
  // finds something.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}
}  // namespace

std::string ObjectNameRefAttribute::Paths() const {
  std::string joined;
  for (std::size_t i = 0; i < SearchInFolders.size(); ++i) {
    if (i > 0) joined += ",";
    joined += SearchInFolders[i];
  }
  return joined;
}

void ObjectNameRefAttribute::set_Paths(const std::string& value) {
  SearchInFolders.clear();
  std::string piece;
  auto take = [&] {
    SearchInFolders.push_back(TrimOf(TrimOf(piece, " \t\n\r\f\v"), "/\\"));
    piece.clear();
  };
  for (char c : value) {
    if (c == ',' || c == '|') take();
    else piece += c;
  }
  // The last folder has no separator after it; " a/b/ |/c" gives "a/b" and "c".
  take();
}
