#include "assets/DownloadFileMac.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/http/HttpClient.h"
#include "foundation/Debuger.h"
#include "foundation/DurableFile.h"
#include "foundation/FileUtils.h"

namespace fs = std::filesystem;
using Engine::Http::HttpClient;

std::mutex DownloadFileMac::_lock;

DownloadFileMac::Timeouts& DownloadFileMac::timeouts() {
  static Timeouts t;
  return t;
}

namespace {

std::string TempPath(const DownloadUnit& unit) { return unit.savePath + ".temp"; }

void CloseFile(std::FILE*& file) {
  if (file != nullptr) {
    std::fclose(file);
    file = nullptr;
  }
}

void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// Replaces whatever is at target in one durable step; raises on a file-system failure (the
// worker catches it).
void MoveInto(const std::string& from, const std::string& target) { DurableFile::Move(from, target); }

}  // namespace

void DownloadFileMac::Run() {
  _state = DownloadMacState::ResetSize;
  ++_tryCount;
  _downUnit->notFound = false;
  _downUnit->md5Fail = false;
  _curSizeAtStart = _curSize;
  if (!ResetSize()) {
    NoteFailedRun(_error.empty() ? "the file size could not be had" : _error);
    return;
  }
  _state = DownloadMacState::Download;
  bool done;
  {
    std::lock_guard transfer(_lock);
    const int now = ++_transfers;
    int peak = _peakTransfers;
    while (now > peak && !_peakTransfers.compare_exchange_weak(peak, now)) {
    }
    struct Leave {
      ~Leave() { --_transfers; }
    } leave;
    done = Download();
  }
  if (!done) {
    if (!FailedForGood()) NoteFailedRun(_error.empty() ? "the transfer ended early" : _error);
    return;
  }
  _state = DownloadMacState::Md5;
  if (CheckMd5()) {
    _state = DownloadMacState::Complete;
  } else {
    _state = DownloadMacState::Error;
    _downUnit->md5Fail = true;
  }
}

bool DownloadFileMac::NoteFailedRun(const std::string& why) {
  // A run that moved the file forward is progress, even when it did not finish it.
  if (_curSize > _curSizeAtStart) {
    _fruitlessRuns = 0;
  } else {
    ++_fruitlessRuns;
  }
  if (_fruitlessRuns < MaxFruitlessRuns) return false;
  _gaveUp = true;
  _state = DownloadMacState::Error;
  _error = "Download failed after " + std::to_string(_tryCount) + " tries: " + why;
  return true;
}

bool DownloadFileMac::FailedForGood() const {
  return _gaveUp || _downUnit->notFound || _downUnit->md5Fail;
}

bool DownloadFileMac::ResetSize() {
  DownloadUnit& unit = *_downUnit;
  if (unit.size == 0 && !_sizeKnown) {
    auto size = GetWebFileSize(unit.downUrl);
    if (!size) return false;
    unit.size = *size;
    _sizeKnown = true;
  }
  _sizeKnown = true;
  _curSize = 0;
  _allSize = unit.size.load();
  return true;
}

std::optional<std::uint32_t> DownloadFileMac::GetWebFileSize(const std::string& url) {
  const Timeouts& t = timeouts();
  auto result = HttpClient::Get({.url = url, .responseTimeoutMs = t.request, .readTimeoutMs = t.readWrite},
                                [](const Engine::Http::ResponseHead&) { return false; }, nullptr, session);
  std::string message = result.error;
  if (message.empty() && result.head.contentLength < 0) message = "the server gave no content length";
  if (message.empty() && result.head.contentLength > 0xFFFFFFFFll) message = "the file is too large";
  if (!message.empty()) {
    Debuger::Log("获取文件长度出错：" + message);
    _state = DownloadMacState::Error;
    _error = "Request File Length Error " + message;
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(result.head.contentLength);
}

void DownloadFileMac::FailTransfer(std::FILE*& file, const std::string& message, bool notFound) {
  DownloadUnit& unit = *_downUnit;
  if (notFound) unit.notFound = true;
  CloseFile(file);
  RemoveQuietly(TempPath(unit));
  RemoveQuietly(unit.savePath);
  Debuger::Log("下载出错：" + unit.savePath);
  _state = DownloadMacState::Error;
  _error = "Download Error " + message;
}

DownloadFileMac::Finish DownloadFileMac::FinishFile(std::FILE*& file, std::uint64_t position) {
  DownloadUnit& unit = *_downUnit;
  if (std::fflush(file) != 0) throw std::runtime_error("cannot write " + TempPath(unit));
  CloseFile(file);
  if (position != unit.size) {
    // Whatever the server said, a file of the wrong length is not the file that was asked for.
    FailTransfer(file, "the file has " + std::to_string(position) + " bytes instead of " +
                           std::to_string(unit.size.load()), false);
    return Finish::Failed;
  }
  MoveInto(TempPath(unit), unit.savePath);
  _curSize = static_cast<std::uint32_t>(position);
  return Finish::Done;
}

bool DownloadFileMac::Download() {
  DownloadUnit& unit = *_downUnit;
  const std::string temp = TempPath(unit);
  const std::uint64_t size = unit.size;
  std::error_code ec;
  if (fs::is_regular_file(unit.savePath, ec)) {
    _curSize = static_cast<std::uint32_t>(size);
    return true;
  }
  std::uint64_t offset = 0;
  if (fs::is_regular_file(temp, ec)) {
    offset = fs::file_size(temp);
    if (offset == size) {
      MoveInto(temp, unit.savePath);
      _curSize = static_cast<std::uint32_t>(offset);
      return true;
    }
    // A leftover longer than the file cannot be a prefix of it.
    if (offset > size) offset = 0;
  } else {
    fs::create_directories(fs::path(temp).parent_path(), ec);
  }
  std::FILE* file = std::fopen(temp.c_str(), offset > 0 ? "ab" : "wb");
  if (file == nullptr) throw std::runtime_error("cannot open " + temp);
  _curSize = static_cast<std::uint32_t>(offset);

  std::uint64_t position = offset;
  std::optional<std::uint64_t> expectedEnd;
  bool finished = false;
  bool failed = false;
  std::string refusal;
  const Timeouts& t = timeouts();
  Engine::Http::GetRequest request{.url = unit.downUrl,
                                   .responseTimeoutMs = t.request,
                                   .readTimeoutMs = t.streamRead};
  if (offset >= 1) request.rangeFrom = static_cast<std::int64_t>(offset);

  auto onHead = [&](const Engine::Http::ResponseHead& head) {
    if (head.status >= 400) return true;  // the client reports it as a failure
    if (offset > 0) {
      if (head.status == 206) {
        auto range = Engine::Http::ParseContentRange(head.contentRange);
        if (!range || static_cast<std::uint64_t>(range->first) != offset) {
          refusal = "the server answered another range than bytes " + std::to_string(offset) + "-";
          return false;
        }
      } else {
        // A whole file instead of the rest: start again from its first byte.
        if (std::fflush(file) != 0 || std::fclose(file) != 0) {
          file = nullptr;
          throw std::runtime_error("cannot write " + temp);
        }
        file = std::fopen(temp.c_str(), "wb");
        if (file == nullptr) throw std::runtime_error("cannot open " + temp);
        position = 0;
        _curSize = 0;
      }
    }
    if (head.contentLength >= 0) expectedEnd = position + static_cast<std::uint64_t>(head.contentLength);
    if (expectedEnd && *expectedEnd != size) {
      refusal = "the server offers " + std::to_string(*expectedEnd) + " bytes of a " +
                std::to_string(size) + " byte file";
      return false;
    }
    if (expectedEnd && *expectedEnd == position) {
      finished = true;
      return false;
    }
    return true;
  };
  auto onBody = [&](std::span<const std::uint8_t> piece) {
    if (expectedEnd && position + piece.size() > *expectedEnd) {
      refusal = "the server sent more bytes than it announced";
      return false;
    }
    if (std::fwrite(piece.data(), 1, piece.size(), file) != piece.size()) {
      failed = true;
      return false;
    }
    position += piece.size();
    _curSize = static_cast<std::uint32_t>(position);
    // The transfer is left to end by itself: stopping it at the last byte would close the
    // connection instead of keeping it for the worker's next file.
    if (expectedEnd && position == *expectedEnd) finished = true;
    return true;
  };

  Engine::Http::GetResult result;
  try {
    result = HttpClient::Get(request, onHead, onBody, session);
  } catch (...) {
    CloseFile(file);
    throw;
  }
  if (failed) {
    CloseFile(file);
    throw std::runtime_error("cannot write " + temp);
  }
  if (!refusal.empty()) {
    FailTransfer(file, refusal, false);
    return false;
  }
  // A body without a stated length ends where the server closes it cleanly.
  if (!finished && result.ok && !expectedEnd) finished = true;
  if (finished) return FinishFile(file, position) == Finish::Done;
  if (!result.answered || result.head.status >= 400) {
    FailTransfer(file, result.error, result.head.status == 404);
    return false;
  }
  // The stream broke after the answer: keep what arrived for the next run to resume.
  CloseFile(file);
  _error = result.error;
  return false;
}

bool DownloadFileMac::CheckMd5() {
  DownloadUnit& unit = *_downUnit;
  if (unit.md5.empty()) return true;
  const std::string digest = FileUtils::Ins().GetMd5HashFromFile(unit.savePath);
  if (digest == unit.md5) return true;
  RemoveQuietly(unit.savePath);
  Debuger::Log("文件MD5校验出错：" + unit.name + " " + digest + "  " + unit.md5 + " " + unit.savePath);
  _state = DownloadMacState::Error;
  _error = "Check MD5 Error ";
  return false;
}
