#include "UpdateCommands.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FilePieces.h"
#include "FileServer.h"
#include "assets/Project.h"
#include "assets/Version.h"
#include "foundation/FileUtils.h"
#include "foundation/Md5.h"
#include "foundation/VersionNumber.h"

namespace fs = std::filesystem;

namespace {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Wrong arguments rather than wrong input files: exit code 2, as for the other commands.
struct UsageError : Failure {
  using Failure::Failure;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw Failure("cannot write " + path.string());
}

// The digest the host takes of a file (without a leading UTF-8 byte-order mark), read in
// pieces so that a large file is never held whole.
std::string FileDigest(const fs::path& path) {
  ContentDigest digest;
  ReadPieces(path, 256 * 1024, [&](std::span<const std::uint8_t> piece) { digest.Append(piece); });
  return digest.FinishHex();
}

// Every file under the folder by its relative "/" path, in name order.
std::map<std::string, fs::path> Files(const fs::path& dir, const std::optional<fs::path>& skip = {}) {
  if (!fs::is_directory(dir)) throw Failure(dir.string() + " is not a folder");
  std::map<std::string, fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    if (skip && fs::weakly_canonical(entry.path()) == fs::weakly_canonical(*skip)) continue;
    const std::string name = entry.path().lexically_relative(dir).generic_string();
    // These names become zip entries and search-folder paths on every device: a name that
    // another system reads differently ("a\\b", "c:x") would install another file than listed.
    if (!VersionCtrl::Version::IsSafeRelativePath(name))
      throw Failure("the file name \"" + name + "\" in " + dir.string() + " is not a plain relative name");
    files[name] = entry.path();
  }
  return files;
}

VersionCtrl::Project Manifest(const fs::path& dir, const VersionNumber& version, const std::optional<fs::path>& skip) {
  VersionCtrl::Project p;
  const auto& parts = version.Parts();
  p.mainVersion = parts.at(0);
  p.subVersion = parts.size() > 1 ? parts[1] : 0;
  p.updateVersion = parts.size() > 2 ? parts[2] : 0;
  p.Init();
  for (const auto& [name, path] : Files(dir, skip)) {
    const auto size = fs::file_size(path);
    if (size > 0xFFFFFFFFull) throw Failure(name + " is too large for a manifest entry");
    p.Add(VersionCtrl::AssetItem(name, FileDigest(path), static_cast<std::uint32_t>(size)));
  }
  return p;
}

// Manifests and updates are made of what the host reads: a folder that `vorn-pack content`
// made. A source tree would publish settings and modules the host never loads.
void RequirePackedContent(const fs::path& dir) {
  if (!fs::is_directory(dir)) throw Failure(dir.string() + " is not a folder");
  const std::string pack = ": pack it with vorn-pack content first";
  if (fs::exists(dir / "game.json"))
    throw Failure(dir.string() + " is a source tree (it holds game.json, which the host never reads)" + pack);
  if (fs::is_directory(dir / "scripts"))
    for (const auto& entry : fs::recursive_directory_iterator(dir / "scripts"))
      if (entry.is_regular_file() && entry.path().extension() == ".js")
        throw Failure(dir.string() + " holds the script source " + entry.path().lexically_relative(dir).generic_string() +
                      ", which the host never loads" + pack);
  if (!fs::is_regular_file(dir / "game.config"))
    throw Failure(dir.string() + " is not a packed content folder: it has no game.config" + pack);
}

// "--name value" options after the positional arguments.
std::map<std::string, std::string> Options(int argc, char** argv, int first) {
  std::map<std::string, std::string> options;
  for (int i = first; i < argc; i += 2) {
    const std::string key = argv[i];
    if (key.rfind("--", 0) != 0 || i + 1 >= argc) throw UsageError("unexpected argument " + key);
    options[key.substr(2)] = argv[i + 1];
  }
  return options;
}

VersionNumber ThreePartVersion(const std::string& text) {
  auto v = VersionNumber::TryParse(text);
  if (!v || v->Parts().size() != 3) throw UsageError("--version takes a version of three numbers, not \"" + text + "\"");
  return *v;
}

void ManifestCommand(int argc, char** argv) {
  if (argc < 4) throw UsageError("usage: vorn-pack manifest DIR OUT --version M.S.U");
  auto options = Options(argc, argv, 4);
  // Without a version the package would read as 0.0.0, below every update.
  if (!options.count("version")) throw UsageError("manifest needs --version M.S.U, the version of the content");
  const VersionNumber version = ThreePartVersion(options["version"]);
  RequirePackedContent(argv[2]);
  WritePackageManifest(argv[2], argv[3], version.ToString());
}

void UpdateCommand(int argc, char** argv) {
  if (argc < 5) throw UsageError("usage: vorn-pack update OLD NEW OUTDIR --version V --url URL");
  auto options = Options(argc, argv, 5);
  if (!options.count("version") || !options.count("url")) throw UsageError("update needs --version and --url");
  const VersionNumber version = ThreePartVersion(options["version"]);
  const std::string v = version.ToString();
  const fs::path outDir = argv[4];

  // The record this update extends is read first: an unreadable or unsafe one, or one that
  // already stands at a newer version, stops the command before anything is written.
  const fs::path recordPath = outDir / "version.bin";
  VersionCtrl::Version record;
  if (fs::exists(recordPath)) {
    try {
      record = VersionCtrl::Version::FromJson(ReadText(recordPath));
      record.CheckSafeNames();
    } catch (const std::exception& e) {
      throw Failure(recordPath.string() + " is not a usable version record: " + e.what());
    }
    const VersionNumber current(record.mainVersion, record.subVersion, record.updateVersion);
    if (version < current)
      throw Failure("--version " + v + " is older than the published " + current.ToString());
  }

  RequirePackedContent(argv[2]);
  RequirePackedContent(argv[3]);
  // Each folder's own manifest describes that package; the host reads only the packaged one.
  const auto before = Manifest(argv[2], version, fs::path(argv[2]) / "project.bin");
  const auto after = Manifest(argv[3], version, fs::path(argv[3]) / "project.bin");
  const auto changed = before.GetDiff(after);
  if (changed.empty()) throw Failure("NEW has no file that is new or changed against OLD");

  // The changed files, copied into a staging folder and zipped with their relative paths.
  const fs::path staging = outDir / (".staging-" + v);
  struct Cleanup {
    const fs::path& staging;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(staging, ec);
    }
  } cleanup{staging};
  fs::remove_all(staging);
  for (const auto& [name, item] : changed) {
    const fs::path target = staging / name;
    fs::create_directories(target.parent_path());
    fs::copy_file(fs::path(argv[3]) / name, target, fs::copy_options::overwrite_existing);
  }
  const std::string packageName = "update_" + v + ".zip";
  const fs::path zip = outDir / v / packageName;
  fs::create_directories(zip.parent_path());
  fs::remove(zip);
  FileUtils::PackFiles(zip.string(), staging.string());
  const auto size = fs::file_size(zip);
  if (size > 0xFFFFFFFFull) throw Failure(zip.string() + " is too large for a version record entry");

  record.packageUrl = options["url"];
  record.mainVersion = version.Parts()[0];
  record.subVersion = version.Parts()[1];
  record.updateVersion = version.Parts()[2];
  if (!record.his) record.Init();
  if (std::find(record.his->begin(), record.his->end(), v) == record.his->end()) record.his->push_back(v);
  record.assets[v] = VersionCtrl::AssetItem(packageName, FileDigest(zip), static_cast<std::uint32_t>(size));
  WriteText(recordPath, record.ToJson());
  std::cout << "update " << v << ": " << changed.size() << " files in " << zip.string() << ", record "
            << recordPath.string() << std::endl;
}

void ServeCommand(int argc, char** argv) {
  if (argc < 3) throw UsageError("usage: vorn-pack serve DIR [--port P]");
  auto options = Options(argc, argv, 3);
  long port = 0;
  if (options.count("port")) {
    const std::string& text = options["port"];
    char* end = nullptr;
    port = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || port < 0 || port > 65535)
      throw UsageError("--port takes a port number, not \"" + text + "\"");
  }
  FileServer server(argv[2], static_cast<std::uint16_t>(port), std::cout);
  // The first line tells a script where to point its clients (port 0 picks a free port).
  std::cout << "serving " << argv[2] << " on http://127.0.0.1:" << server.Port() << "/" << std::endl;
  server.Run();
}

}  // namespace

void WritePackageManifest(const fs::path& dir, const fs::path& out, const std::string& version) {
  auto project = Manifest(dir, ThreePartVersion(version), out);
  const auto bytes = VersionCtrl::Project::ToBytes(project);
  WriteText(out, std::string(bytes.begin(), bytes.end()));
  std::cout << "manifest " << project.DisplayVersion() << " of " << project.assets->size() << " files written to "
            << out.string() << std::endl;
}

bool RunUpdateCommand(int argc, char** argv, int& code) {
  if (argc < 2) return false;
  const std::string command = argv[1];
  if (command != "manifest" && command != "update" && command != "serve") return false;
  try {
    if (command == "manifest") {
      ManifestCommand(argc, argv);
    } else if (command == "update") {
      UpdateCommand(argc, argv);
    } else {
      ServeCommand(argc, argv);
    }
    code = 0;
  } catch (const UsageError& e) {
    std::cerr << "vorn-pack " << command << ": " << e.what() << std::endl;
    code = 2;
  } catch (const std::exception& e) {
    std::cerr << "vorn-pack " << command << ": " << e.what() << std::endl;
    code = 1;
  }
  return true;
}
