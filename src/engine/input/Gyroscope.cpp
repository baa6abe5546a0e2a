#include "engine/input/Gyroscope.h"

#include "engine/loop/Engine.h"

namespace Engine {

namespace {
struct State {
  Gyroscope gyro;
  bool supported = false;
};
State& S() {
  static State& s = *new State;
  return s;
}
[[maybe_unused]] const int kReset = AddResetHandler([] { Gyroscope::Reset(); });
}  // namespace

Gyroscope& Gyro() { return S().gyro; }

bool Gyroscope::supported() { return S().supported; }
void Gyroscope::SetSupported(bool value) { S().supported = value; }
void Gyroscope::Reset() { S() = State{}; }

}  // namespace Engine
