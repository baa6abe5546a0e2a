#pragma once
// One download job: learns the size, transfers into "<savePath>.temp" with range resume,
// moves the file into place and checks its digest. Runs on a download worker thread.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "assets/DownloadUnit.h"

namespace Engine::Http {
class HttpSession;
}

enum class DownloadMacState : int { None = 0, ResetSize = 1, Download = 2, Md5 = 3, Complete = 4, Error = 5 };

class DownloadFileMac {
 public:
  static constexpr int oneReadLen = 16384;
  static constexpr int ReadWriteTimeOut = 2000;
  static constexpr int TimeOutWait = 5000;
  // Runs in a row that add no byte before the job is given up and reported as failed.
  static constexpr int MaxFruitlessRuns = 10;

  // The client time-outs in milliseconds; tests shorten them before any job runs.
  struct Timeouts {
    int request = TimeOutWait;
    int readWrite = ReadWriteTimeOut;
    int streamRead = TimeOutWait;
  };
  static Timeouts& timeouts();

  explicit DownloadFileMac(DownloadUnitPtr unit) : _downUnit(std::move(unit)) {}

  // One run; the state it leaves tells the worker what to do with the job.
  void Run();
  bool ResetSize();
  // The size the server states; none when it cannot be had.
  std::optional<std::uint32_t> GetWebFileSize(const std::string& url);
  bool Download();
  bool CheckMd5();
  bool IsNeedErrorCall() const { return _tryCount == 3 || _tryCount == 10 || _tryCount == 100; }

  // Counts a run that ended without the file; true when the job has failed too often and is
  // now in Error with its failure for the caller.
  bool NoteFailedRun(const std::string& why);
  // The job failed for good and its caller hears of it.
  bool FailedForGood() const;

  // The most transfers that ever ran at once in the process (diagnostics for tests).
  static int PeakTransfers() { return _peakTransfers; }

  DownloadUnitPtr _downUnit;
  // The connections of the worker that runs the job; none makes each request its own.
  Engine::Http::HttpSession* session = nullptr;
  std::atomic<std::uint32_t> _curSize{0};
  std::atomic<std::uint32_t> _allSize{0};
  std::atomic<DownloadMacState> _state{DownloadMacState::None};
  int _tryCount = 0;
  std::string _error;

 private:
  enum class Finish { Done, Broken, Failed };
  Finish FinishFile(std::FILE*& file, std::uint64_t position);
  void FailTransfer(std::FILE*& file, const std::string& message, bool notFound);

  static std::mutex _lock;
  static inline std::atomic<int> _transfers{0};
  static inline std::atomic<int> _peakTransfers{0};
  bool _sizeKnown = false;
  bool _gaveUp = false;
  int _fruitlessRuns = 0;
  std::uint32_t _curSizeAtStart = 0;
};
