#include <stdexcept>

#include "bindings/ListConvert.h"
#include "engine/js/Binding.h"
#include "engine/render/AssetBundle.h"
#include "engine/render/Texture2D.h"
#include "foundation/FileUtils.h"

namespace {

using F = FileUtils;
using Text = std::string;
using OptText = std::optional<std::string>;
using Walk = JS::Callback<void(std::string)>;
using Progress = JS::Callback<void(int)>;

std::function<void(const std::string&)> Visitor(Walk callBack) {
  if (!callBack) return [](const std::string&) {};
  return [callBack](const std::string& path) { callBack(path); };
}

// Scripts have no encoding objects to pass; null asks for the default, UTF-8 without mark.
std::optional<TextEncoding> EncodingOf(const JS::Value& code) {
  if (code.IsNullOrUndefined()) return std::nullopt;
  throw std::invalid_argument("writeFileWithCode: unsupported text encoding " + code.ToString());
}

struct FileUtils_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<F>()
        .Constructor(JS::New<F>())
        .Method("destroyInstance", &F::destroyInstance)
        .Method("ClearCache", &F::ClearCache)
        .Method("getSearchPaths", [](F& f) { return JS::HostList<Text>::Live(f.SearchPathList()); })
        .Method("setSearchPaths", [](F& f, JS::Value paths) {
          // A host list becomes the search list itself; a script array gives a new one.
          if (auto* list = paths.Handle() ? paths.Handle()->As<JS::HostList<Text>>() : nullptr)
            f.setSearchPathList(list->Shared());
          else
            f.setSearchPaths(JS::Convert<std::vector<Text>>::Read(paths));
        })
        .Method("addSearchPath", [](F& f, Text path) { f.addSearchPath(path); },
                [](F& f, Text path, bool front) { f.addSearchPath(path, front); })
        .Method("GetMd5HashFromFile", &F::GetMd5HashFromFile)
        .Method("GetFileMd5", &F::GetFileMd5)
        .Method("GenMd5", &F::GenMd5)
        .Method("EqualsMd5", &F::EqualsMd5)
        .Method("getString", [](F& f, Text file) { return f.getString(file); },
                [](F& f, Text path, Text file) { return f.getString(path, file); })
        .Method("getBytes", [](F& f, Text file) { return f.getBytes(file); },
                [](F& f, Text path, Text file) { return f.getBytes(path, file); })
        .Method("isFileExist", &F::isFileExist)
        .Method("getFullPathForWww", &F::getFullPathForWww)
        .Method("isDirectoryExist", &F::isDirectoryExist)
        .Method("Move", &F::Move)
        .Method("renameFile", &F::renameFile)
        .Function("getLinuxPath", [](Text path) { return F::getLinuxPath(path); })
        .Method("movePath", &F::movePath)
        .Method("getLastWriteTime", &F::getLastWriteTime)
        .Function("CopyDirectory", [](Text from, Text to) { F::CopyDirectory(from, to); })
        .Function("DeleteAllContents", [](Text folder) { F::DeleteAllContents(folder); })
        .Method("removeDirectory", &F::removeDirectory)
        .Method("removeFile", &F::removeFile)
        .Method("getWritablePath", &F::getWritablePath)
        .Method("removeBom", [](F&, OptText msg) { return F::removeBom(msg); })
        .Method("getFileDataFromZip", &F::getFileDataFromZip)
        .Method("writeFileWithCode", [](F& f, Text path, Text data, JS::Value code) {
          return f.writeFileWithCode(path, data, EncodingOf(code));
        })
        .Method("writeString", &F::writeString)
        .Method("writeBytes", [](F& f, Text path, OptBytes bytes) { return f.writeBytes(path, bytes ? &*bytes : nullptr); })
        .Method("writeFileStream", [](F& f, Text path, std::vector<Bytes> data) { return f.writeFileStream(path, data); },
                [](F& f, Text dir, Text file, std::vector<Bytes> data) { return f.writeFileStream(dir, file, data); })
        .Method("createDirectory", &F::createDirectory)
        .Method("clearPath", &F::clearPath)
        .Function("PackFiles", [](Text zip, Text folder) { F::PackFiles(zip, folder); })
        .Method("unZip", [](F& f, Text zip) { return f.unZip(zip); },
                [](F& f, Text zip, Text root) { return f.unZip(zip, root); },
                [](F& f, Text zip, Text root, Progress onProgress) { return f.unZip(zip, root, JS::ToFunction(onProgress)); })
        .Method("CopyFolder", [](F& f, Text from, Text to, JS::Value filter) {
          if (filter.IsNullOrUndefined()) return f.CopyFolder(from, to, nullptr);
          auto extensions = JS::Convert<std::vector<Text>>::Read(filter);
          f.CopyFolder(from, to, &extensions);
        })
        .Method("CopyFile", &F::CopyFile)
        .Method("ForEachDirectory", [](F& f, Text path, Walk callBack) { f.ForEachDirectory(path, Visitor(callBack)); },
                [](F& f, Text path, Text pattern, Walk callBack) { f.ForEachDirectory(path, pattern, Visitor(callBack)); })
        .Method("getAllFileInPath", &F::getAllFileInPath)
        .Method("getAllFileInPathWithSearchPattern", &F::getAllFileInPathWithSearchPattern)
        .Method("getFullPath", &F::getFullPath)
        .Method("getRuntimePlatform", &F::getRuntimePlatform)
        .Method("getAssetBundleFilePath", &F::getAssetBundleFilePath)
        .Method("getAssetBundle", &F::getAssetBundle)
        .Method("getAssetBundleFromFileAsync", &F::getAssetBundleFromFileAsync)
        .Method("getTexture2D", &F::getTexture2D)
        .Method("writeTexture2D", [](F& f, Text path, Engine::Texture2D* tx) { return f.writeTexture2D(path, tx); },
                [](F& f, Text path, int width, int height, std::vector<Engine::Color32> color32) {
                  return f.writeTexture2D(path, width, height, color32);
                })
        .StaticProperty("Ins", [] { return &F::Ins(); })
        .Build();
  }
};

const JS::Registrar<FileUtils> kFileUtils("FileUtils", &FileUtils_Wrap::GetRegisterInfo);

}  // namespace
