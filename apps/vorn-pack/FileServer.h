#pragma once
// A small HTTP/1.1 server for trying a published update folder on this machine: GET and HEAD of
// the files under one folder, byte ranges, keep-alive. It listens on 127.0.0.1 only and answers
// only names that are plain relative paths of regular files under the folder.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>

class FileServer {
 public:
  // Binds at once (port 0 picks a free one); raises when the folder or the port is unusable.
  FileServer(std::filesystem::path folder, std::uint16_t port, std::ostream& log);
  ~FileServer();
  FileServer(const FileServer&) = delete;
  FileServer& operator=(const FileServer&) = delete;

  std::uint16_t Port() const;
  // Serves until the process ends.
  [[noreturn]] void Run();

 private:
  struct State;
  std::unique_ptr<State> state_;
};
