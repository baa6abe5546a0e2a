#pragma once
// Whole files read and written in pieces, so that the tool's memory stays flat whatever the
// size of the files it packs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <vector>

// Hands the file's bytes to `onPiece` in order, in pieces of at most `pieceSize`. Throws
// std::runtime_error "cannot read PATH" when the file cannot be opened or read to its end.
void ReadPieces(const std::filesystem::path& path, std::size_t pieceSize,
                const std::function<void(std::span<const std::uint8_t>)>& onPiece);

// A file written under a temporary name beside its target, which it replaces only on Commit:
// a command that fails half-way leaves the target as it was and no partial file behind.
class PendingFile {
 public:
  // Throws std::runtime_error "cannot write PATH" when the temporary file cannot be made.
  explicit PendingFile(const std::filesystem::path& target);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  void Write(std::span<const std::uint8_t> bytes);
  // Flushes and takes the target's name; throws "cannot write PATH" when that fails.
  void Commit();

 private:
  std::filesystem::path target_, temp_;
  std::ofstream out_;
  bool committed_ = false;
};
