#pragma once
// Translation and language detection through a cloud translation service. The service's
// address and access key are run-time settings: SetService, or the environment variables
// VORN_TRANSLATION_ENDPOINT and VORN_TRANSLATION_KEY read on first use.
#include <functional>
#include <optional>
#include <string>

#include "engine/task/Task.h"

class TranslationManager {
 public:
  using ResultCallback = std::function<void(int success, const std::string& text)>;
  using Report = std::function<void(bool success, const std::string& text)>;

  // The translated text, or "" when the translation failed.
  static Engine::Task<std::string> TranslateText(std::string targetLanguage, std::string sourceText,
                                                 std::optional<std::string> sourceLanguage = std::nullopt);
  // The detected language code, or "" when the detection failed.
  static Engine::Task<std::string> DetectText(std::string sourceText);

  static Engine::Task<> DoTranslateText(std::string targetLanguage, std::string sourceText,
                                        Report callback,
                                        std::optional<std::string> sourceLanguage = std::nullopt);
  static Engine::Task<> DoDetectText(std::string sourceText, Report callback);

  // Told (1 or 0, text) after every translation and detection.
  static ResultCallback onTrasnslateCallBack;
  static ResultCallback onDetectCallBack;

  // endpoint: scheme and host, e.g. "https://translation.example.com".
  static void SetService(std::string endpoint, std::string key);
  static void ClearService();
};
