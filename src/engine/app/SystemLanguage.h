#pragma once
// The device languages the engine can report, in the engine's order; Unknown when the
// device's language is none of them.
#include <optional>
#include <string_view>

namespace Engine {

enum class SystemLanguage : int {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};

inline constexpr int kSystemLanguageCount = static_cast<int>(SystemLanguage::Unknown) + 1;

// "English", "ChineseSimplified", "Unknown" ...
std::string_view ToString(SystemLanguage language);
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);

}  // namespace Engine
