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
    // A leading byte-order mark is left out of the digest (ContentDigest).
    ContentDigest digest;
    const bool read = ReadPieces(fileName, [&](std::span<const std::uint8_t> piece) { digest.Append(piece); });
    if (!read) throw std::runtime_error("the content of " + fileName + " could not be read");
    return digest.FinishHex();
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
