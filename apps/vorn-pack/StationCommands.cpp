/*
 * Handles the station-tasks command: loads one scene file outside play mode, lets each
 * SpaceStationManager in it fill its tasks, and has them saved as tasks.json. Engine log entries
 * are echoed to the console while this runs, and errors among them count towards the exit code.
 * The data path, the log sink and the scene provider must be in place before the scene is loaded.
 */
#include "StationCommands.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "station/SpaceStationManager.h"

namespace fs = std::filesystem;

namespace {

int BuildStationTasks(const fs::path& scene, const fs::path& outDir) {
  std::ifstream in(scene, std::ios::binary);
  if (!in) {
    std::cerr << "vorn-pack station-tasks: cannot read " << scene.string() << std::endl;
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  // The builder runs as in the scene editor: not playing, the data folder being OUTDIR.
  Engine::Application::SetIsPlaying(false);
  // Made absolute, so the path no longer depends on the working directory.
  Engine::Application::SetDataPath(fs::absolute(outDir).string());
  int errors = 0;
  const int sink = Engine::Log::AddSink([&](const Engine::LogEntry& entry) {
    const bool bad = entry.type == Engine::LogType::Error || entry.type == Engine::LogType::Exception ||
                     entry.type == Engine::LogType::Assert;
    if (bad) ++errors;
    (bad ? std::cerr : std::cout) << Engine::LogLetter(entry.type) << " " << entry.message << std::endl;
  });
  // Declared after errors, so the sink that refers to that counter is removed before the counter
  // goes, on every return.
  struct SinkGuard {
    int token;
    ~SinkGuard() { Engine::Log::RemoveSink(token); }
  } guard{sink};

  const std::string name = scene.stem().string();
  // Scenes are asked for by name, so the file's stem serves as one: "maps/Dock.json" is loaded as
  // "Dock". Any other name gets none.
  Engine::SceneManager::SetSceneProvider([&](const std::string& wanted) -> std::optional<std::string> {
    if (wanted == name) return text;
    return std::nullopt;
  });
  try {
    Engine::SceneManager::LoadScene(name);
  } catch (const std::exception& e) {
    std::cerr << "vorn-pack station-tasks: " << e.what() << std::endl;
    return 1;
  }
  const auto managers = Engine::Object::FindObjectsOfType<SpaceStationManager>(true);
  if (managers.empty()) {
    std::cerr << "vorn-pack station-tasks: " << scene.string() << " holds no SpaceStationManager" << std::endl;
    return 1;
  }
  std::set<std::string> written;
  for (auto* manager : managers) {
    const std::string file = manager->GetFullPath() + "/tasks.json";
    // Checked before saving, so a second manager with the same path cannot overwrite the first
    // one's tasks; files saved before that point stay.
    if (!written.insert(file).second) {
      std::cerr << "vorn-pack station-tasks: two station managers write " << file << std::endl;
      return 1;
    }
    try {
      manager->FillTasks();
      manager->SaveTasksToDisk();
    } catch (const std::exception& e) {
      std::cerr << "vorn-pack station-tasks: " << e.what() << std::endl;
      return 1;
    }
    std::size_t pieces = 0;
    // A task without a piece list counts as zero pieces.
    for (auto& task : *manager->moveTasks) pieces += task->PieceMoveInfos ? task->PieceMoveInfos->size() : 0;
    std::cout << "wrote " << manager->moveTasks->size() << " tasks with " << pieces << " pieces to " << file
              << std::endl;
  }
  // Errors that were only logged still give 1, even though the files have been written.
  return errors == 0 ? 0 : 1;
}

}  // namespace

// Returns whether the command was this one; code is set only when it returns true. Wrong arguments
// count as handled, with code 2.
bool RunStationCommand(int argc, char** argv, int& code) {
  if (argc < 2 || std::string(argv[1]) != "station-tasks") return false;
  if (argc != 4) {
    std::cerr << "usage: vorn-pack station-tasks SCENE OUTDIR" << std::endl;
    code = 2;
    return true;
  }
  code = BuildStationTasks(argv[2], argv[3]);
  return true;
}
