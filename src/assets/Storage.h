#pragma once
// The few settings that survive a restart (data.bin in the writable folder, plain JSON), and
// the accepted update versions, which it turns into the first search folders of the file
// service so that the newest update wins over older ones and over the packaged content.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/RecordFields.h"

class Storage {
 public:
  enum class Mode : std::int32_t { Release = 0, Dev = 1 };

  Mode mode = Mode::Release;
  std::string versionData;
  std::string date;
  std::string language;
  std::int32_t musicOn = 0;
  std::int32_t soundOn = 0;
  std::vector<std::string> SearchPaths;

  // The keys of data.bin, in the file's order, each with its field: read, written and bound to
  // the scripts from here.
  static constexpr auto Fields() {
    using S = Storage;
    return std::tuple(Field("mode", &S::mode), Field("versionData", &S::versionData), Field("date", &S::date),
                      Field("language", &S::language), Field("musicOn", &S::musicOn), Field("soundOn", &S::soundOn),
                      Field("SearchPaths", &S::SearchPaths));
  }

  // The stored instance; loaded on first use.
  static std::shared_ptr<Storage> Ins();
  static void Load();
  static void Save();
  // Rebuilds the update part of the file service's search folders from SearchPaths.
  void InitSearchPath() const;

  // The record as data.bin holds it; none when the text is not such a record.
  static std::shared_ptr<Storage> FromJson(const std::string& text);
  std::string ToJson() const;

  static std::string FilePath();
};
