#pragma once
// The download engine's manager: queues jobs, runs them on up to eight worker threads (one
// transfer at a time) and hands results to the main thread in its once-per-frame pump, the
// only place where units' callbacks run.
#include <atomic>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "assets/DownloadFileMac.h"
#include "assets/DownloadUnit.h"

class DownloadMgr {
 public:
  static constexpr int MAX_THREAD_COUNT = 8;

  // The process's manager; lives until the process ends.
  static DownloadMgr& I();

  DownloadMgr();
  // Cancels every job and waits for the workers (separate managers of tests and tools).
  ~DownloadMgr();
  DownloadMgr(const DownloadMgr&) = delete;
  DownloadMgr& operator=(const DownloadMgr&) = delete;

  void DownloadAsync(const DownloadUnitPtr& info);
  void DeleteDownload(const DownloadUnitPtr& info);
  void ClearAllDownloads();
  void Update();
  bool CheckNetworkActive() const;

  // Where reachability comes from; the default asks the engine's application.
  std::function<bool()> networkActive;

  // For tests and benchmarks: live worker threads and the most that ever ran at once.
  int WorkerCount() const;
  int PeakWorkerCount() const { return _peakWorkers; }
  // True when no job is queued, running or waiting for the pump.
  bool Idle() const;
  // Finished units whose completion waits for the next pump.
  int CompletionsWaiting() const;

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<DownloadFileMac> job;
    std::atomic<bool> ended{false};
  };

  void StartWorker();
  void ThreadLoop(Worker* self);
  void UpdateComplete();
  void UpdateProgress();
  void UpdateError();
  void UpdateThread();

  mutable std::mutex _lock;
  std::deque<std::shared_ptr<DownloadFileMac>> _readyList;
  std::list<std::unique_ptr<Worker>> _runningList;
  std::vector<DownloadUnitPtr> _completeList;
  std::vector<std::shared_ptr<DownloadFileMac>> _errorList;
  std::atomic<int> _peakWorkers{0};
};
