// Folder-tree copy and clear, and the byte-order-mark trim of the file service. The messages
// of CopyDirectory and DeleteAllContents go to the standard output, apart from the gated
// logger, as the tools that run these operations expect them there.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "foundation/FileUtils.h"

namespace fs = std::filesystem;

namespace {

void SortedChildren(const fs::path& dir, std::vector<fs::path>& files, std::vector<fs::path>& folders) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_directory() && !entry.is_symlink())
      folders.push_back(entry.path());
    else
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
}

}  // namespace

void FileUtils::CopyDirectory(const std::string& sourceDirectory, const std::string& targetDirectory) {
  if (!fs::is_directory(sourceDirectory)) {
    std::cout << "源文件夹不存在." << std::endl;
    return;
  }
  fs::create_directories(targetDirectory);
  std::vector<fs::path> files, folders;
  SortedChildren(sourceDirectory, files, folders);
  for (const auto& file : files) {
    try {
      fs::copy_file(file, fs::path(targetDirectory) / file.filename(), fs::copy_options::overwrite_existing);
    } catch (const std::exception& e) {
      std::cout << "无法复制文件: " << file.string() << ". 错误: " << e.what() << std::endl;
    }
  }
  for (const auto& folder : folders)
    CopyDirectory(folder.string(), (fs::path(targetDirectory) / folder.filename()).string());
}

void FileUtils::CopyFolder(const std::string& sourcePath, const std::string& destPath,
                           const std::vector<std::string>* fitler) {
  if (sourcePath.find(".svn") != std::string::npos || sourcePath.find(".git") != std::string::npos) return;
  if (!fs::is_directory(sourcePath)) return;
  if (!fs::is_directory(destPath)) {
    try {
      fs::create_directories(destPath);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("创建目标目录失败：") + e.what());
    }
  }
  std::vector<fs::path> files, folders;
  SortedChildren(sourcePath, files, folders);
  for (const auto& file : files) {
    if (!fitler) throw std::invalid_argument("CopyFolder: the extension filter is missing");
    std::string extension = Extension(file.generic_string());
    if (std::find(fitler->begin(), fitler->end(), extension) != fitler->end()) continue;
    fs::copy_file(file, PathJoin(destPath, file.filename().string()), fs::copy_options::overwrite_existing);
  }
  for (const auto& folder : folders)
    CopyFolder(folder.generic_string(), PathJoin(destPath, folder.filename().string()), fitler);
}

void FileUtils::DeleteAllContents(const std::string& directoryPath) {
  if (!fs::is_directory(directoryPath)) {
    std::cout << "指定的目录不存在." << std::endl;
    return;
  }
  std::vector<fs::path> files, folders;
  SortedChildren(directoryPath, files, folders);
  for (const auto& file : files) {
    try {
      fs::remove(file);
    } catch (const std::exception& e) {
      std::cout << "无法删除文件: " << file.string() << ". 错误: " << e.what() << std::endl;
    }
  }
  for (const auto& folder : folders) {
    try {
      fs::remove_all(folder);
    } catch (const std::exception& e) {
      std::cout << "无法删除目录: " << folder.string() << ". 错误: " << e.what() << std::endl;
    }
  }
}

void FileUtils::clearPath(const std::string& path) {
  if (!fs::is_directory(path)) return;
  std::vector<fs::path> files, folders;
  SortedChildren(path, files, folders);
  for (const auto& file : files) fs::remove(file);
  for (const auto& folder : folders) fs::remove_all(folder);
}

std::optional<std::string> FileUtils::removeBom(const std::optional<std::string>& msg) {
  if (!msg || msg->empty()) return std::nullopt;
  const std::string& text = *msg;
  if (text.size() < 4) return text;
  if (text.compare(0, 3, "\xEF\xBB\xBF") != 0) return text;
  auto lt = text.find('<');
  if (lt == std::string::npos) return "<" + text;
  return text.substr(lt);
}
