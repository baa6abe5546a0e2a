/*
 * Streams files in through one reused buffer and out through a temporary neighbour of the target.
 * A PendingFile takes a series of Write calls and then one Commit; destroyed without that, it
 * deletes its temporary file.
 */
#include "FilePieces.h"

#include <unistd.h>

#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

void ReadPieces(const fs::path& path, std::size_t pieceSize,
                const std::function<void(std::span<const std::uint8_t>)>& onPiece) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // Each span points into this buffer, so its bytes last only for the duration of the callback.
  std::vector<std::uint8_t> buffer(pieceSize);
  while (in) {
    in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    const auto n = in.gcount();
    // The last read may fall short and still deliver: 10 bytes in pieces of 4 arrive as 4, 4 and
    // 2.
    if (n > 0) onPiece(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(n)));
  }
  if (!in.eof()) throw std::runtime_error("cannot read " + path.string());
}

PendingFile::PendingFile(const fs::path& target)
    : target_(target), temp_(target.string() + ".part-" + std::to_string(::getpid())) {
  // A folder that cannot be made is not reported here; the open below then fails and throws.
  std::error_code ec;
  if (target_.has_parent_path()) fs::create_directories(target_.parent_path(), ec);
  out_.open(temp_, std::ios::binary | std::ios::trunc);
  if (!out_) throw std::runtime_error("cannot write " + target_.string());
}

PendingFile::~PendingFile() {
  if (committed_) return;
  out_.close();
  std::error_code ec;
  fs::remove(temp_, ec);
}

void PendingFile::Write(std::span<const std::uint8_t> bytes) {
  out_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out_) throw std::runtime_error("cannot write " + target_.string());
}

void PendingFile::Commit() {
  out_.close();
  // Closing flushes buffered bytes, so a late write error shows here, before the target is
  // replaced.
  if (!out_) throw std::runtime_error("cannot write " + target_.string());
  std::error_code ec;
  fs::rename(temp_, target_, ec);
  if (ec) throw std::runtime_error("cannot write " + target_.string());
  committed_ = true;
}
