// The packaging tool: the exact inverse of what the host reads.
//   vorn-pack encrypt IN OUT    the payload cipher on one file
//   vorn-pack decrypt IN OUT    its inverse; exit 1 when the file does not decrypt
//   vorn-pack content SRC OUT   a packaged content folder from a source tree
//   vorn-pack manifest ..., update ..., serve ...   publishing updates (UpdateCommands.h)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "CatalogueCheck.h"
#include "FilePieces.h"
#include "UpdateCommands.h"
#include "foundation/Encrypt.h"

namespace fs = std::filesystem;

namespace {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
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

// The settings record must be one JSON object; a broken one is refused here rather than
// found by the host at start-up.
void PackSettings(const fs::path& source, const fs::path& target) {
  Bytes text = ReadFile(source);
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw Failure(source.string() + " is not valid JSON: " + e.what());
  }
  if (!parsed.is_object()) throw Failure(source.string() + " must hold one JSON object");
  WriteFile(target, EncryptBytes(text, source));
}

void PackContent(const fs::path& src, const fs::path& out) {
  if (!fs::is_directory(src)) throw Failure(src.string() + " is not a folder");
  fs::create_directories(out);
  int modules = 0, copied = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = entry.path().lexically_relative(src);
    const std::string name = rel.generic_string();
    if (name == "game.json") {
      PackSettings(entry.path(), out / "game.config");
    } else if (name.starts_with("scripts/") && rel.extension() == ".js") {
      // The module loader maps "ui/login" to "release/ui/login.dat".
      fs::path module = fs::path(name.substr(std::string("scripts/").size())).replace_extension(".dat");
      EncryptFile(entry.path(), out / "release" / module);
      ++modules;
    } else {
      fs::create_directories((out / rel).parent_path());
      fs::copy_file(entry.path(), out / rel, fs::copy_options::overwrite_existing);
      ++copied;
    }
  }
  // Checked once every bundle is in place beside its catalogue.
  for (const auto& entry : fs::recursive_directory_iterator(out))
    if (entry.is_regular_file() && entry.path().filename() == "catalog.json") CheckCatalogue(entry.path());
  std::cout << "packed " << src.string() << " into " << out.string() << ": " << modules << " modules, " << copied
            << " files copied" << std::endl;
}

int Usage() {
  std::cerr << "usage: vorn-pack encrypt IN OUT | decrypt IN OUT | content SRC OUT | manifest DIR OUT | update OLD NEW OUTDIR --version V --url URL | serve DIR [--port P]" << std::endl;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (int code = 0; RunUpdateCommand(argc, argv, code)) return code;
  if (argc != 4) return Usage();
  const std::string command = argv[1];
  try {
    if (command == "encrypt")
      EncryptFile(argv[2], argv[3]);
    else if (command == "decrypt")
      DecryptFile(argv[2], argv[3]);
    else if (command == "content")
      PackContent(argv[2], argv[3]);
    else
      return Usage();
  } catch (const std::exception& e) {
    std::cerr << "vorn-pack " << command << ": " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
