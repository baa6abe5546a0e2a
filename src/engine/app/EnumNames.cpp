#include <array>
#include <utility>

#include "engine/app/RuntimePlatform.h"
#include "engine/app/SystemLanguage.h"

namespace Engine {
namespace {

constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 17> kPlatforms{{
    {RuntimePlatform::OSXEditor, "OSXEditor"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
    {RuntimePlatform::LinuxEditor, "LinuxEditor"},
    {RuntimePlatform::WebGLPlayer, "WebGLPlayer"},
    {RuntimePlatform::WSAPlayerX86, "WSAPlayerX86"},
    {RuntimePlatform::WSAPlayerX64, "WSAPlayerX64"},
    {RuntimePlatform::WSAPlayerARM, "WSAPlayerARM"},
    {RuntimePlatform::PS4, "PS4"},
    {RuntimePlatform::XboxOne, "XboxOne"},
    {RuntimePlatform::tvOS, "tvOS"},
    {RuntimePlatform::Switch, "Switch"},
    {RuntimePlatform::PS5, "PS5"},
}};

constexpr std::array<std::string_view, kSystemLanguageCount> kLanguages{
    "Afrikaans",  "Arabic",     "Basque",     "Belarusian",        "Bulgarian",
    "Catalan",    "Chinese",    "Czech",      "Danish",            "Dutch",
    "English",    "Estonian",   "Faroese",    "Finnish",           "French",
    "German",     "Greek",      "Hebrew",     "Hungarian",         "Icelandic",
    "Indonesian", "Italian",    "Japanese",   "Korean",            "Latvian",
    "Lithuanian", "Norwegian",  "Polish",     "Portuguese",        "Romanian",
    "Russian",    "SerboCroatian", "Slovak",  "Slovenian",         "Spanish",
    "Swedish",    "Thai",       "Turkish",    "Ukrainian",         "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Unknown",
};

}  // namespace

std::string_view ToString(RuntimePlatform platform) {
  for (const auto& [value, name] : kPlatforms)
    if (value == platform) return name;
  return "Unknown";
}

std::optional<RuntimePlatform> RuntimePlatformFromName(std::string_view name) {
  for (const auto& [value, text] : kPlatforms)
    if (text == name) return value;
  return std::nullopt;
}

std::string_view ToString(SystemLanguage language) {
  const int index = static_cast<int>(language);
  if (index < 0 || index >= kSystemLanguageCount) return "Unknown";
  return kLanguages[index];
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
  for (int i = 0; i < kSystemLanguageCount; ++i)
    if (kLanguages[i] == name) return static_cast<SystemLanguage>(i);
  return std::nullopt;
}

}  // namespace Engine
