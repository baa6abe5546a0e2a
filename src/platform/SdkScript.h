#pragma once
// A scripted SDK for headless runs: a list of replies that the SDK stand-in sends to the
// host, each at a time after loading or a delay after the host made a given SDK call.
//
// The file is a JSON array of replies:
//   {"message": "loginSuccess", "text": "{...}", "on": "showLogin", "after": 0.5}
//   {"message": "load_ad_config_success", "text": "{...}", "at": 1.0}
// "message" names the SDK message; "text" is its one text (default ""); "object" the scene
// object that receives it (default "QZSdk"). "at" sends it once, that many seconds of game
// time after loading; "on" sends it each time the SDK's Java method of that name is called,
// "after" seconds later (default 0). A reply has one of "at" and "on".
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class SdkScript {
 public:
  struct Reply {
    std::string object = "QZSdk";
    std::string message;
    std::string text;
    std::optional<double> at;
    std::string on;
    double after = 0;
  };

  // Fails with std::runtime_error naming the problem.
  static std::vector<Reply> Parse(const std::string& json);
  // Reads and installs a script file; fails with std::runtime_error (nothing installed).
  static void Load(const std::string& file);
  // Replaces what was installed before. Times count from now.
  static void Install(std::vector<Reply> replies);
  // Forgets the replies and everything not yet sent.
  static void Stop();
};

}  // namespace Platform
