/*
 * Keeps one process-wide atomic touch flag and, during static initialisation, registers a reset
 * handler that sets it back to false.
 */
#include "engine/ui/Stage.h"

#include <atomic>

#include "engine/loop/Engine.h"

namespace Engine::UI {
namespace {
std::atomic<bool> touchOnUI{false};
const bool kReset = [] {
  AddResetHandler([] { touchOnUI.store(false); });
  return true;
}();
}  // namespace

bool Stage::isTouchOnUI() { return touchOnUI.load(); }
void Stage::SetTouchOnUI(bool onUI) { touchOnUI.store(onUI); }

}  // namespace Engine::UI
