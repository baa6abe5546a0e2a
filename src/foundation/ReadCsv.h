#pragma once
// One lookup table read from a CSV text file for scripts: the first column is the key, one
// chosen further column the value (for instance one language of a translation table).
#include <map>
#include <optional>
#include <string>
#include <vector>

class ReadCsv {
 public:
  // Loads column `index` (0 = the first column after the key) of the file at `path` (taken as
  // given). A repeat of the last successful (path, index) returns at once. Throws
  // std::runtime_error when the file cannot be read or a quoted field is left open at the end
  // ("csv文件格式错误"; the records completed before stay in the table).
  static void ReadCsvFromFile(const std::string& path, int index);

  // The value with every leading and trailing double quote removed, or none.
  static std::optional<std::string> GetValue(const std::string& key);

  // Splits one record at its commas, keeping quoted fields (with their quotes) whole.
  static std::vector<std::string> SplitCsvRow(const std::string& rowText);

  // For tests: back to the empty table of start-up.
  static void Reset();

 private:
  static std::map<std::string, std::string> dict;
  static int lastIndex;
  static std::optional<std::string> lastPath;
};
