// The checksum operations of the file service.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "foundation/Debuger.h"
#include "foundation/FileUtils.h"
#include "foundation/Md5.h"

std::string FileUtils::GetMd5HashFromFile(const std::string& fileName) {
  if (!isFileExistsAndroid(fileName)) return "";
  try {
    // A leading byte-order mark is left out of the digest. An empty file, or one cut short
    // inside a mark, is hashed as it stands, so that such a file in an update can pass its
    // check: the first bytes wait until three have come or the file has ended.
    Md5 md5;
    std::vector<std::uint8_t> head;
    bool headDone = false;
    const bool read = ReadPieces(fileName, [&](std::span<const std::uint8_t> piece) {
      if (!headDone) {
        const std::size_t take = std::min<std::size_t>(3 - head.size(), piece.size());
        head.insert(head.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(take));
        piece = piece.subspan(take);
        if (head.size() < 3) return;
        headDone = true;
        if (!(head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF)) md5.Append(head);
      }
      md5.Append(piece);
    });
    if (!read) throw std::runtime_error("the content of " + fileName + " could not be read");
    if (!headDone) md5.Append(head);
    return Md5::ToHex(md5.Finish());
  } catch (const std::exception& e) {
    Debuger::LogError(std::string("GetMd5HashFromFile fail,error: ") + e.what());
    return "";
  }
}

std::string FileUtils::GetMd5Hash(Md5&, std::span<const std::uint8_t> data) { return Md5::ToHex(data); }

std::string FileUtils::GetMd5Hash(Md5& md5Hash, const std::string& input) {
  return Md5::ToHex(md5Hash.ComputeHash(input));
}

std::string FileUtils::GenMd5(const std::string& data) {
  Md5 md5;
  return GetMd5Hash(md5, data);
}

std::string FileUtils::GetFileMd5(const std::string& file) {
  auto text = getString(file);
  if (!text) throw std::invalid_argument("GetFileMd5: " + file + " could not be read");
  return GenMd5(*text);
}

bool FileUtils::EqualsMd5(const std::string& oldPath, const std::string& newPath) {
  auto a = getString(oldPath);
  auto b = getString(newPath);
  if (!a || !b) return false;
  Md5 md5;
  // Digest texts are lower case already; the comparison ignores case all the same.
  std::string x = GetMd5Hash(md5, *a), y = GetMd5Hash(md5, *b);
  return x.size() == y.size() &&
         std::equal(x.begin(), x.end(), y.begin(), [](char l, char r) { return std::tolower(l) == std::tolower(r); });
}
