#include "engine/app/Handheld.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<int> vibrations{0};
}

void Handheld::Vibrate() { ++vibrations; }
int Handheld::vibrateCount() { return vibrations.load(); }
void Handheld::Reset() { vibrations = 0; }

}  // namespace Engine
