#include "engine/loop/FrameHooks.h"

#include <vector>

namespace Engine {
namespace {
struct Entry {
  int token;
  FramePhase phase;
  FrameHooks::Hook hook;
  bool removed = false;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
int& NextToken() {
  static int next = 1;
  return next;
}
}  // namespace

int FrameHooks::Add(FramePhase phase, Hook hook) {
  int token = NextToken()++;
  Entries().push_back({token, phase, std::move(hook)});
  return token;
}

void FrameHooks::Remove(int token) {
  auto& entries = Entries();
  for (auto& e : entries)
    if (e.token == token) e.removed = true;
}

void FrameHooks::Run(FramePhase phase) {
  auto& entries = Entries();
  // Walk by index over the count at entry: hooks added meanwhile wait for the next frame.
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
    if (entries[i].phase != phase || entries[i].removed) continue;
    auto hook = entries[i].hook;  // the vector may grow while the hook runs
    hook();
  }
  std::erase_if(entries, [](const Entry& e) { return e.removed; });
}

}  // namespace Engine

