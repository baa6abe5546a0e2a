#pragma once
// The application as the engine reports it: its folders, the platform and language it runs
// on, the network state, and the requests it was given (quit, open an address). Headless,
// everything here is a setting: the app sets the folders from its command line, tests set the
// rest. Readable from any thread.
#include <string>
#include <vector>

#include "engine/app/NetworkReachability.h"
#include "engine/app/RuntimePlatform.h"
#include "engine/app/SystemLanguage.h"

namespace Engine {

class Application {
 public:
  // Folders, never with a trailing "/". dataPath is the application's own data folder,
  // persistentDataPath the writable folder, streamingAssetsPath the packaged content folder.
  // Setters drop trailing separators.
  static std::string dataPath();
  static std::string persistentDataPath();
  static std::string streamingAssetsPath();
  // The installed package file; readers of packaged files inside it append "!assets/" + name.
  static std::string applicationPackagePath();
  static void SetDataPath(std::string path);
  static void SetPersistentDataPath(std::string path);
  static void SetStreamingAssetsPath(std::string path);
  static void SetApplicationPackagePath(std::string path);

  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);

  static bool isPlaying();
  static void SetIsPlaying(bool playing);

  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage language);

  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // Frames per second the app loop aims at; -1 is the platform default.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Recorded, and the engine's quit (the components' quit step) follows; the app loop ends
  // when it sees the request.
  static void Quit(int exitCode = 0);
  static bool quitRequested();
  static int exitCode();

  // Recorded in order; headless there is no browser.
  static void OpenURL(std::string url);
  static std::vector<std::string> openedURLs();

  // Every setting back to its start-up value and the records emptied.
  static void Reset();
  // Only the records (quit, opened addresses) emptied, settings kept. Engine::Reset does this
  // (and empties the vibration count), so folders a test fixture set survive an engine reset.
  static void ForgetRequests();
};

}  // namespace Engine
