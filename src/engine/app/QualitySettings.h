#pragma once
// The project's quality levels, selected by index.
#include <string>
#include <vector>

namespace Engine {

class QualitySettings {
 public:
  static int GetQualityLevel();
  // An index outside the table is clamped into it, as the engine does.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static std::vector<std::string> names();

  // The table itself is made by the project; tests may replace it. The level is clamped into
  // the new table. An empty table is refused (std::invalid_argument).
  static void SetNames(std::vector<std::string> names);
  static void Reset();
};

}  // namespace Engine
