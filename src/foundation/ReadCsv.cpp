#include "foundation/ReadCsv.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/FileUtils.h"

std::map<std::string, std::string> ReadCsv::dict;
int ReadCsv::lastIndex = -1;
std::optional<std::string> ReadCsv::lastPath;

namespace {

std::size_t CountQuotes(const std::string& s) { return std::count(s.begin(), s.end(), '"'); }

// Joins pieces whose quotes are unbalanced into whole items: the rule shared by records that
// span lines and fields that contain the separator. Items still open at the end are returned
// through `openTail`.
class QuoteJoiner {
 public:
  explicit QuoteJoiner(char glue) : glue_(glue) {}

  // Returns the completed item, or none while the item continues.
  std::optional<std::string> Feed(const std::string& piece) {
    std::string candidate = buffer_ + piece;
    const bool odd = CountQuotes(piece) % 2 == 1;
    if (odd == inside_) {  // even outside, or odd inside: the item is complete
      buffer_.clear();
      inside_ = false;
      return candidate;
    }
    buffer_ = candidate + glue_;
    inside_ = true;
    return std::nullopt;
  }
  bool Open() const { return inside_; }

 private:
  char glue_;
  std::string buffer_;
  bool inside_ = false;
};

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find("\r\n", start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty()) lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

std::string StripOneQuoteEachSide(std::string value) {
  if (!value.empty() && value.front() == '"') value.erase(0, 1);
  if (!value.empty() && value.back() == '"') value.pop_back();
  return value;
}

}  // namespace

std::vector<std::string> ReadCsv::SplitCsvRow(const std::string& rowText) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = rowText.find(',', start);
    pieces.push_back(rowText.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (rowText.find('"') == std::string::npos) return pieces;

  std::vector<std::string> fields;
  QuoteJoiner joiner(',');
  for (const auto& piece : pieces)
    if (auto field = joiner.Feed(piece)) fields.push_back(std::move(*field));
  return fields;  // a field still open at the end is dropped
}

void ReadCsv::ReadCsvFromFile(const std::string& path, int index) {
  // The cache is keyed on the file as well as the column, so switching files always reloads.
  if (index == lastIndex && lastPath == path) return;
  dict.clear();
  lastIndex = index;
  lastPath.reset();  // set again only when the whole load succeeds

  auto text = FileUtils::Ins().getString(path);
  if (!text) throw std::runtime_error("csv file cannot be read: " + path);

  QuoteJoiner joiner('\n');
  for (const auto& line : SplitLines(*text)) {
    auto record = joiner.Feed(line);
    if (!record) continue;
    auto fields = SplitCsvRow(*record);
    if (fields.empty() || fields.front().empty()) continue;
    std::string key = fields.front();
    if (dict.count(key)) continue;  // the first record of a key wins
    const std::size_t column = static_cast<std::size_t>(index) + 1;
    std::string value = index >= 0 && column < fields.size() ? StripOneQuoteEachSide(fields[column]) : "";
    dict.emplace(std::move(key), std::move(value));
  }
  if (joiner.Open()) throw std::runtime_error("csv文件格式错误");
  lastPath = path;
}

std::optional<std::string> ReadCsv::GetValue(const std::string& key) {
  auto it = dict.find(key);
  if (it == dict.end()) return std::nullopt;
  const std::string& v = it->second;
  std::size_t first = v.find_first_not_of('"');
  if (first == std::string::npos) return std::string();
  std::size_t last = v.find_last_not_of('"');
  return v.substr(first, last - first + 1);
}

void ReadCsv::Reset() {
  dict.clear();
  lastIndex = -1;
  lastPath.reset();
}
