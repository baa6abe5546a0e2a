#pragma once
// What the battle presentation needs from floors above it, installed by them: the script
// helper library installs vibration (Tools.Vibrate). Until installed, nothing vibrates.
#include <functional>

struct BattleHooks {
  static inline std::function<void(int level)> vibrate;
  // Read the mouse instead of touches (Tools.IsUseMouse: false on the phone); taken by the
  // drag input when it is constructed.
  static inline bool useMouse = false;

  static void Vibrate(int level) {
    if (vibrate) vibrate(level);
  }
};
