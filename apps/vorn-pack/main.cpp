// The packaging tool: the exact inverse of what the host reads.
//   vorn-pack encrypt IN OUT    the payload cipher on one file
//   vorn-pack decrypt IN OUT    its inverse; exit 1 when the file does not decrypt
//   vorn-pack content SRC OUT [--version M.S.U]
//       a packed content folder from a source tree, read back as the host reads it
//       (ContentChecks.h); with --version also its package manifest OUT/project.bin
//   vorn-pack manifest ..., update ..., serve ...   publishing updates (UpdateCommands.h)
//   vorn-pack station-tasks SCENE OUTDIR             the station's tasks file (StationCommands.h)
// The guide for content authors, docs/content.md, describes every command and its errors.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "ContentChecks.h"
#include "FilePieces.h"
#include "StationCommands.h"
#include "UpdateCommands.h"
#include "core/JsLoader.h"
#include "core/VornSettings.h"
#include "foundation/Encrypt.h"
#include "foundation/VersionNumber.h"

namespace fs = std::filesystem;

namespace {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Wrong arguments rather than wrong input files: exit code 2.
struct UsageError : Failure {
  using Failure::Failure;
};

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure("cannot read " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw Failure("cannot write " + path.string());
}

Bytes EncryptBytes(const Bytes& plain, const fs::path& source) {
  auto cipher = Encrypt().AESEncrypt(plain);
  if (!cipher) throw Failure("cannot encrypt " + source.string());
  return *cipher;
}

// The cipher runs over the file in pieces of 1 MiB into a file that replaces the target only
// once the last block has been checked: memory stays flat whatever the size, and a file that
// does not decrypt leaves the target as it was.
void CipherFile(const fs::path& in, const fs::path& out, bool encrypt) {
  constexpr std::size_t kPiece = 1u << 20;
  const auto failed = [&] {
    return encrypt ? Failure("cannot encrypt " + in.string())
                   : Failure(in.string() +
                             " does not decrypt with this build's key pair (damaged, or packed with another pair)");
  };
  if (!fs::is_regular_file(in)) throw Failure("cannot read " + in.string());
  Encrypt::Stream cipher = encrypt ? Encrypt().Encrypting() : Encrypt().Decrypting();
  PendingFile target(out);
  Bytes room(kPiece + Encrypt::Stream::kBlock);
  std::size_t written = 0;
  ReadPieces(in, kPiece, [&](std::span<const std::uint8_t> piece) {
    if (!cipher.Update(piece, room, written)) throw failed();
    target.Write(std::span<const std::uint8_t>(room.data(), written));
  });
  if (!cipher.Finish(room, written)) throw failed();
  target.Write(std::span<const std::uint8_t>(room.data(), written));
  target.Commit();
}

void EncryptFile(const fs::path& in, const fs::path& out) { CipherFile(in, out, true); }

void DecryptFile(const fs::path& in, const fs::path& out) { CipherFile(in, out, false); }

// Whether the settings record has the key; the host skips any other key without a word.
bool IsSettingsKey(const std::string& key) {
  bool known = false;
  ForEachField(VornSettings::Fields(), [&](const auto& field) { known = known || key == field.key; });
  return known;
}

// The settings record is read here as the host reads it at start-up: a broken one (not one
// JSON object, a value of the wrong kind) is refused, and a key the host would skip is named.
void PackSettings(const fs::path& source, const fs::path& target) {
  Bytes text = ReadFile(source);
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw Failure(source.string() + " is not valid JSON: " + e.what());
  }
  if (!parsed.is_object()) throw Failure(source.string() + " must hold one JSON object");
  try {
    VornSettings::FromJsonText(std::string(text.begin(), text.end()));
  } catch (const std::exception& e) {
    throw Failure(source.string() + ": " + e.what());
  }
  for (const auto& [key, value] : parsed.items())
    if (!IsSettingsKey(key))
      std::cerr << "vorn-pack content: warning: " << source.string() << ": \"" << key
                << "\" is not a key of the settings record; the host skips it" << std::endl;
  WriteFile(target, EncryptBytes(text, source));
}

// The file under release/ that the module loader reads for the source scripts/<name>.js: the
// module's name is its source path without ".js", and the loader maps that name to its file.
std::string PackedModuleName(const std::string& source) {
  std::string module = source.substr(std::string("scripts/").size());
  module.resize(module.size() - std::string(".js").size());
  return JS::JsLoader(true).GetFilePath(module);
}

// "--name value" pairs after the positional arguments of `content`.
std::map<std::string, std::string> ContentOptions(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 4; i < argc; i += 2) {
    const std::string key = argv[i];
    if (key != "--version" || i + 1 >= argc) throw UsageError("unexpected argument " + key);
    options[key.substr(2)] = argv[i + 1];
  }
  return options;
}

void PackContent(const fs::path& src, const fs::path& out, const std::optional<std::string>& version) {
  if (!fs::is_directory(src)) throw Failure(src.string() + " is not a folder");
  if (version) {
    auto parsed = VersionNumber::TryParse(*version);
    if (!parsed || parsed->Parts().size() != 3)
      throw UsageError("--version takes a version of three numbers, not \"" + *version + "\"");
  }
  // The host cannot start without its settings record.
  if (!fs::is_regular_file(src / "game.json"))
    throw Failure((src / "game.json").string() + " is missing: it becomes game.config, the settings the host starts from");
  fs::create_directories(out);
  int modules = 0, copied = 0;
  std::map<std::string, std::string> packedModules;  // file under release/ -> its source
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = entry.path().lexically_relative(src);
    const std::string name = rel.generic_string();
    if (name == "game.json") {
      PackSettings(entry.path(), out / "game.config");
    } else if (name.starts_with("scripts/") && (rel.extension() == ".mjs" || rel.extension() == ".cjs")) {
      throw Failure(name + ": the module loader reads CommonJS modules ending in .js only; rename it to " +
                    fs::path(rel).replace_extension(".js").generic_string() + " (require, exports and module.exports)");
    } else if (name.starts_with("scripts/") && rel.extension() == ".js") {
      const std::string file = PackedModuleName(name);
      auto [other, fresh] = packedModules.emplace(file, name);
      if (!fresh)
        throw Failure(name + " and " + other->second + " are the same module to the loader (release/" + file +
                      "): rename one");
      EncryptFile(entry.path(), out / "release" / file);
      ++modules;
    } else {
      fs::create_directories((out / rel).parent_path());
      fs::copy_file(entry.path(), out / rel, fs::copy_options::overwrite_existing);
      ++copied;
    }
  }
  // Checked once every file is in place, as the host will find them.
  CheckPackedContent(out);
  std::string manifest;
  if (version) {
    WritePackageManifest(out, out / "project.bin", *version);
    manifest = ", package manifest " + VersionNumber::Parse(*version).ToString();
  } else if (!fs::exists(src / "project.bin")) {
    // A manifest left from an earlier run would describe other files.
    fs::remove(out / "project.bin");
    std::cerr << "vorn-pack content: warning: no --version, so no package manifest (project.bin) was written: the "
                 "hot update treats this content as version 0.0.0 and every start of it as a first start"
              << std::endl;
  }
  std::cout << "packed " << src.string() << " into " << out.string() << ": " << modules << " modules, " << copied
            << " files copied" << manifest << std::endl;
}

void ContentCommand(int argc, char** argv) {
  auto options = ContentOptions(argc, argv);
  std::optional<std::string> version;
  if (options.count("version")) version = options["version"];
  PackContent(argv[2], argv[3], version);
}

constexpr const char* kUsage =
    "usage: vorn-pack COMMAND ARGUMENTS\n"
    "  encrypt IN OUT                        the payload cipher on one file\n"
    "  decrypt IN OUT                        its inverse; fails for a file that does not decrypt\n"
    "  content SRC OUT [--version M.S.U]     a packed content folder from a source tree, checked as the\n"
    "                                        host reads it; --version also writes OUT/project.bin\n"
    "  manifest DIR OUT --version M.S.U      the package manifest of a packed content folder\n"
    "  update OLD NEW OUTDIR --version M.S.U --url URL\n"
    "                                        an update package of what NEW (packed) changes against\n"
    "                                        OLD (packed), and OUTDIR/version.bin listing it\n"
    "  serve DIR [--port P]                  serves DIR on 127.0.0.1 (port 0 or none: a free one)\n"
    "  station-tasks SCENE OUTDIR            the station's tasks file built from a scene description\n"
    "exit codes: 0 done, 1 bad input, 2 bad arguments (see docs/content.md)\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h" || std::string(argv[1]) == "help")) {
    std::cout << kUsage;
    return 0;
  }
  if (int code = 0; RunUpdateCommand(argc, argv, code)) return code;
  if (int code = 0; RunStationCommand(argc, argv, code)) return code;
  if (argc < 4) return Usage();
  const std::string command = argv[1];
  try {
    if (command == "encrypt" && argc == 4)
      EncryptFile(argv[2], argv[3]);
    else if (command == "decrypt" && argc == 4)
      DecryptFile(argv[2], argv[3]);
    else if (command == "content")
      ContentCommand(argc, argv);
    else
      return Usage();
  } catch (const UsageError& e) {
    std::cerr << "vorn-pack " << command << ": " << e.what() << std::endl;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "vorn-pack " << command << ": " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
