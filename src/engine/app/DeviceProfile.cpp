#include "engine/app/DeviceProfile.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"

namespace Engine {
namespace {

using json = nlohmann::json;

struct Failure : std::runtime_error {
  Failure(const std::string& source, const std::string& key, const std::string& what)
      : std::runtime_error(source + ": " + key + ": " + what) {}
};

int PositiveInt(const json& value, const std::string& source, const std::string& key) {
  if (!value.is_number_integer() || value.get<long long>() <= 0 || value.get<long long>() > 1'000'000'000)
    throw Failure(source, key, "expected a positive whole number, got " + BoundedJson::Describe(value));
  return value.get<int>();
}

int NonNegativeInt(const json& value, const std::string& source, const std::string& key) {
  if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 0x7fffffff)
    throw Failure(source, key, "expected a whole number of 0 or more, got " + BoundedJson::Describe(value));
  return value.get<int>();
}

std::string Text(const json& value, const std::string& source, const std::string& key) {
  if (!value.is_string()) throw Failure(source, key, "expected a text, got " + BoundedJson::Describe(value));
  return value.get<std::string>();
}

}  // namespace

void DeviceProfile::Apply(const json& profile, const std::string& source) {
  if (!profile.is_object()) throw std::runtime_error(source + ": a device profile is one JSON object");
  // Everything is read first, so that a bad profile changes nothing.
  std::vector<std::function<void()>> changes;
  for (const auto& [key, value] : profile.items()) {
    if (key == "deviceModel") {
      changes.push_back([model = Text(value, source, key)] { SystemInfo::SetDeviceModel(model); });
    } else if (key == "platform") {
      const std::string name = Text(value, source, key);
      auto platform = RuntimePlatformFromName(name);
      if (!platform) throw Failure(source, key, "\"" + name + "\" is not a platform name (\"Android\", \"IPhonePlayer\", ...)");
      changes.push_back([p = *platform] { Application::SetPlatform(p); });
    } else if (key == "processorCount") {
      changes.push_back([n = PositiveInt(value, source, key)] { SystemInfo::SetProcessorCount(n); });
    } else if (key == "systemMemorySize") {
      changes.push_back([n = PositiveInt(value, source, key)] { SystemInfo::SetSystemMemorySize(n); });
    } else if (key == "graphicsMemorySize") {
      changes.push_back([n = PositiveInt(value, source, key)] { SystemInfo::SetGraphicsMemorySize(n); });
    } else if (key == "graphicsDeviceVendorID") {
      changes.push_back([n = NonNegativeInt(value, source, key)] { SystemInfo::SetGraphicsDeviceVendorID(n); });
    } else if (key == "screen") {
      if (!value.is_object()) throw Failure(source, key, "expected {\"width\": ..., \"height\": ...}");
      Resolution resolution = Screen::currentResolution();
      std::optional<float> dpi;
      for (const auto& [part, size] : value.items()) {
        const std::string at = key + "." + part;
        if (part == "width") {
          resolution.width = PositiveInt(size, source, at);
        } else if (part == "height") {
          resolution.height = PositiveInt(size, source, at);
        } else if (part == "dpi") {
          if (!size.is_number() || size.get<double>() <= 0) throw Failure(source, at, "expected a positive number");
          dpi = size.get<float>();
        } else {
          throw Failure(source, at, "unknown key (a screen has \"width\", \"height\" and \"dpi\")");
        }
      }
      // The display's own resolution, and the screen as it starts, before anything scales it.
      changes.push_back([resolution, dpi] {
        Screen::SetCurrentResolution(resolution);
        Screen::SetResolution(resolution.width, resolution.height, true);
        if (dpi) Screen::SetDpi(*dpi);
      });
    } else {
      throw Failure(source, key, "unknown key");
    }
  }
  for (const auto& change : changes) change();
}

void DeviceProfile::ApplyFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": the device profile cannot be read");
  const std::string text(std::istreambuf_iterator<char>(in), {});
  json profile;
  try {
    profile = BoundedJson::Parse(text);
  } catch (const json::parse_error& e) {
    throw std::runtime_error(path + ": not valid JSON: " + e.what());
  }
  Apply(profile, path);
}

std::string DeviceProfile::Describe() {
  const Resolution screen = Screen::currentResolution();
  char vendor[16];
  std::snprintf(vendor, sizeof vendor, "0x%04x", static_cast<unsigned>(SystemInfo::graphicsDeviceVendorID()));
  return SystemInfo::deviceModel() + " (" + std::string(ToString(Application::platform())) + "): screen " +
         std::to_string(screen.width) + " x " + std::to_string(screen.height) + ", " +
         std::to_string(SystemInfo::processorCount()) + " processors, " + std::to_string(SystemInfo::systemMemorySize()) +
         " MB memory, " + std::to_string(SystemInfo::graphicsMemorySize()) + " MB graphics memory, graphics vendor " +
         vendor;
}

}  // namespace Engine
