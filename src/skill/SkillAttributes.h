#pragma once
// What the editing side of skill timelines attaches to skill elements and writes out when it
// exports a skill. Nothing in the host reads them; they are kept so that exported records and
// editor settings keep their meaning.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "skill/SkillEnums.h"

namespace Vorn::Skill {

// Names a field for the export of skill timelines.
struct SkillSerializeAttribute {
  std::string Name;
};

// The kind of a skill element and its key in the export ("Client" when not given).
struct SkillTypeAttribute {
  ActionType Type = ActionType::Event;
  std::string Key = "Client";
};

// The export record of one skill timeline.
struct SkillTimelines {
  std::string name;
  double Duration = 0;
  double BreakTime = 0;
  // Clip records (field name to value) by track-kind key.
  std::map<std::string, std::vector<std::map<std::string, nlohmann::json>>> timelines;
};

}  // namespace Vorn::Skill

// An editor drop-down that picks an object by name from the given folders.
class ObjectNameRefAttribute {
 public:
  explicit ObjectNameRefAttribute(std::string type) : Type(std::move(type)) {}

  bool IsUniqueList = true;
  bool DrawDropdownForListElements = true;
  bool DisableListAddButtonBehaviour = false;
  bool ExcludeExistingValuesInList = false;
  bool ExpandAllMenuItems = true;
  bool FlattenTreeView = false;
  int DropdownWidth = 0;
  int DropdownHeight = 0;
  std::string DropdownTitle;
  std::vector<std::string> SearchInFolders;
  std::string Filter;
  std::string Type;

  // The folders joined with ","; written back the same way, so a value read and written back
  // is unchanged. Writing also takes the older "|" between folders; each folder is trimmed of
  // white space and then of "/" and "\" at both ends.
  std::string Paths() const;
  void set_Paths(const std::string& value);
};
