/*
 * Holds the two folder paths in one process-wide record guarded by a mutex. The getters return
 * copies made under the lock, and Set replaces both paths under one lock; until then both are
 * empty.
 */
#include "foundation/ContentFolders.h"

#include <mutex>

namespace {
struct Folders {
  std::mutex mutex;
  std::string streaming;
  std::string persistent;
};
Folders& F() {
  static Folders f;
  return f;
}
}  // namespace

std::string ContentFolders::StreamingAssets() {
  std::lock_guard lock(F().mutex);
  return F().streaming;
}

std::string ContentFolders::PersistentData() {
  std::lock_guard lock(F().mutex);
  return F().persistent;
}

void ContentFolders::Set(std::string streamingAssets, std::string persistentData) {
  std::lock_guard lock(F().mutex);
  F().streaming = std::move(streamingAssets);
  F().persistent = std::move(persistentData);
}
