#include "assets/DownloadMgr.h"

#include <algorithm>
#include <exception>

#include "engine/app/Application.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"

DownloadMgr& DownloadMgr::I() {
  // Torn down only at process exit, where its destructor lets the workers finish.
  static DownloadMgr instance;
  return instance;
}

DownloadMgr::DownloadMgr() {
  Engine::Http::HttpClient::Init();
  networkActive = [] {
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
  };
}

DownloadMgr::~DownloadMgr() {
  ClearAllDownloads();
  std::list<std::unique_ptr<Worker>> workers;
  {
    std::lock_guard lock(_lock);
    _readyList.clear();
  }
  // Workers only take jobs from the (now empty) queue, so each ends after its current run.
  for (;;) {
    {
      std::lock_guard lock(_lock);
      workers.splice(workers.end(), _runningList);
    }
    if (workers.empty()) break;
    for (auto& w : workers) w->thread.join();
    workers.clear();
  }
}

void DownloadMgr::DownloadAsync(const DownloadUnitPtr& info) {
  if (!info) return;
  auto job = std::make_shared<DownloadFileMac>(info);
  {
    std::lock_guard lock(_lock);
    _readyList.push_back(job);
    if (_runningList.size() > MAX_THREAD_COUNT - 1) return;
  }
  StartWorker();
}

void DownloadMgr::StartWorker() {
  std::lock_guard lock(_lock);
  auto worker = std::make_unique<Worker>();
  Worker* self = worker.get();
  _runningList.push_back(std::move(worker));
  const int count = static_cast<int>(_runningList.size());
  int peak = _peakWorkers;
  while (count > peak && !_peakWorkers.compare_exchange_weak(peak, count)) {
  }
  self->thread = std::thread([this, self] { ThreadLoop(self); });
}

void DownloadMgr::DeleteDownload(const DownloadUnitPtr& info) {
  if (!info) return;
  std::lock_guard lock(_lock);
  info->isDelete = true;
}

void DownloadMgr::ClearAllDownloads() {
  std::lock_guard lock(_lock);
  for (auto& job : _readyList) job->_downUnit->isDelete = true;
  for (auto& w : _runningList)
    if (w->job) w->job->_downUnit->isDelete = true;
  for (auto& unit : _completeList) unit->isDelete = true;
}

bool DownloadMgr::CheckNetworkActive() const { return networkActive ? networkActive() : true; }

int DownloadMgr::WorkerCount() const {
  std::lock_guard lock(_lock);
  return static_cast<int>(_runningList.size());
}

bool DownloadMgr::Idle() const {
  std::lock_guard lock(_lock);
  return _readyList.empty() && _runningList.empty() && _completeList.empty() && _errorList.empty();
}

int DownloadMgr::CompletionsWaiting() const {
  std::lock_guard lock(_lock);
  return static_cast<int>(_completeList.size());
}

void DownloadMgr::ThreadLoop(Worker* self) {
  // Nothing may escape a worker: an exception here would end the process.
  try {
    Engine::Http::HttpSession session;
    for (;;) {
      std::shared_ptr<DownloadFileMac> job;
      {
        std::lock_guard lock(_lock);
        if (!_readyList.empty()) {
          job = _readyList.front();
          _readyList.pop_front();
          self->job = job;
          if (job->_downUnit->isDelete) {
            self->job.reset();
            continue;
          }
        }
      }
      if (!job) break;
      job->session = &session;
      struct Release {
        DownloadFileMac& job;
        ~Release() { job.session = nullptr; }
      } release{*job};
      try {
        job->Run();
      } catch (const std::exception& e) {
        if (job->NoteFailedRun(e.what())) {
          std::lock_guard lock(_lock);
          _errorList.push_back(job);
          self->job.reset();
        }
        break;
      } catch (...) {
        if (job->NoteFailedRun("unknown failure")) {
          std::lock_guard lock(_lock);
          _errorList.push_back(job);
          self->job.reset();
        }
        break;
      }
      const DownloadMacState state = job->_state;
      if (state == DownloadMacState::Complete) {
        std::lock_guard lock(_lock);
        _completeList.push_back(job->_downUnit);
        self->job.reset();
        continue;
      }
      if (state == DownloadMacState::Error) {
        std::lock_guard lock(_lock);
        if (job->FailedForGood()) {
          if (std::find(_errorList.begin(), _errorList.end(), job) == _errorList.end())
            _errorList.push_back(job);
        } else {
          _readyList.push_back(job);
        }
        self->job.reset();
        break;
      }
      // The run stopped early; the pump puts the job back in the queue.
      break;
    }
  } catch (...) {
    Engine::Log::Error("download worker stopped by an unexpected failure");
  }
  self->ended = true;
}

void DownloadMgr::Update() {
  UpdateComplete();
  UpdateProgress();
  UpdateError();
  UpdateThread();
}

void DownloadMgr::UpdateComplete() {
  std::vector<DownloadUnitPtr> done;
  {
    std::lock_guard lock(_lock);
    if (_completeList.empty()) return;
    done.swap(_completeList);
  }
  for (auto& unit : done) {
    if (unit->isDelete) continue;
    unit->isDelete = true;
    const std::uint32_t size = unit->size;
    if (unit->progressFun) unit->progressFun(unit, size, size);
    try {
      if (unit->completeFun) unit->completeFun(unit);
    } catch (const std::exception& e) {
      Engine::Log::Error(e.what());
    } catch (...) {
      Engine::Log::Error("unknown failure in a download's completion handler");
    }
  }
}

void DownloadMgr::UpdateProgress() {
  std::vector<std::shared_ptr<DownloadFileMac>> jobs;
  {
    std::lock_guard lock(_lock);
    for (auto& w : _runningList)
      if (w->job) jobs.push_back(w->job);
  }
  for (auto& job : jobs) {
    const DownloadUnitPtr& unit = job->_downUnit;
    if (unit->isDelete || !unit->progressFun) continue;
    unit->progressFun(unit, job->_curSize, job->_allSize);
  }
}

void DownloadMgr::UpdateError() {
  std::vector<std::shared_ptr<DownloadFileMac>> failed;
  {
    std::lock_guard lock(_lock);
    if (_errorList.empty()) return;
    failed.swap(_errorList);
  }
  for (auto& job : failed) {
    const DownloadUnitPtr& unit = job->_downUnit;
    if (unit->isDelete || !unit->errorFun) continue;
    unit->errorFun(unit, job->_error);
    job->_error.clear();
  }
}

void DownloadMgr::UpdateThread() {
  std::list<std::unique_ptr<Worker>> finished;
  bool start = false;
  {
    std::lock_guard lock(_lock);
    if (_readyList.empty() && _runningList.empty()) return;
    for (auto it = _runningList.begin(); it != _runningList.end();) {
      if ((*it)->ended) {
        if ((*it)->job) _readyList.push_back((*it)->job);
        finished.splice(finished.end(), _runningList, it++);
      } else {
        ++it;
      }
    }
    start = _runningList.size() <= MAX_THREAD_COUNT - 1 && !_readyList.empty();
  }
  for (auto& w : finished) w->thread.join();
  if (start && CheckNetworkActive()) StartWorker();
}
