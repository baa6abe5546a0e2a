#pragma once
// What a caller asks the download engine for: one file, where it goes, what it must be, and who
// hears about it. Flags the engine sets are atomic because workers write them while the main
// thread reads them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct DownloadUnit;
using DownloadUnitPtr = std::shared_ptr<DownloadUnit>;

using DonwloadErrorCallBack = std::function<void(const DownloadUnitPtr& downUnit, const std::string& msg)>;
using DonwloadProgressCallBack =
    std::function<void(const DownloadUnitPtr& downUnit, std::uint32_t curSize, std::uint32_t allSize)>;
using DonwloadCompleteCallBack = std::function<void(const DownloadUnitPtr& downUnit)>;

struct DownloadUnit {
  std::string name;
  std::string downUrl;
  std::string savePath;
  std::string version;
  std::atomic<bool> notFound{false};
  // 0 means unknown: the engine asks the server. A file that really is empty is learnt from the
  // server's answer, not from this field.
  std::atomic<std::uint32_t> size{0};
  std::string md5;
  std::atomic<bool> isDelete{false};
  std::uint32_t curSize = 0;
  std::atomic<bool> md5Fail{false};
  DonwloadErrorCallBack errorFun;
  DonwloadProgressCallBack progressFun;
  DonwloadCompleteCallBack completeFun;
};
