#pragma once
// A temporary folder for one benchmark program, removed at exit, and the content folders of
// the shared file service pointed into it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/app/Application.h"
#include "foundation/Bytes.h"
#include "foundation/FileUtils.h"

class BenchFiles {
 public:
  BenchFiles() {
    root_ = std::filesystem::temp_directory_path() / ("vorn-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "pkg");
    std::filesystem::create_directories(root_ / "home");
    Engine::Application::SetStreamingAssetsPath((root_ / "pkg").string());
    Engine::Application::SetPersistentDataPath((root_ / "home").string());
    FileUtils::Ins().destroyInstance();
  }
  ~BenchFiles() { std::filesystem::remove_all(root_); }

  std::string Writable() const { return (root_ / "home").string(); }

  static Bytes Random(std::size_t size) {
    Bytes bytes(size);
    std::mt19937_64 rng(42);
    for (std::size_t i = 0; i < size; i += 8) {
      std::uint64_t v = rng();
      for (std::size_t k = 0; k < 8 && i + k < size; ++k) bytes[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    return bytes;
  }

  static void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path root_;
};
