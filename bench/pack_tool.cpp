// The packaging tool's file commands on a 64 MiB file beside the openssl commands doing the
// same work: "vorn-pack decrypt" and "encrypt" against "openssl enc" with AES-256-CBC (each
// side on a ciphertext made with its own key pair, so both end with a valid padding check),
// and "vorn-pack manifest" of a folder holding the file against "openssl dgst -md5" of it.
// Goal: within 1.1x of the commands in the cost that grows with the file. Each run also reports
// the peak memory of the command (peak_MiB) at 8 and at 64 MiB: it must stay flat whatever the
// size of the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "Ratio.h"

extern char** environ;

namespace {

const std::string kTool = std::string(VORN_BINARY_DIR) + "/bin/vorn-pack";
const std::string kKey = std::string(64, 'a');  // the openssl side's own key pair, in hex
const std::string kIv = std::string(32, 'b');

// Runs a command with its output thrown away; false when it fails. `peakKiB` gets the
// command's peak resident memory as /usr/bin/time reports it (a process started straight from
// this one would count this one's memory too), or -1 without that program.
bool Command(const std::vector<std::string>& command, const std::string& report, long& peakKiB) {
  static const bool timed = std::filesystem::exists("/usr/bin/time");
  std::vector<std::string> args;
  if (timed) args = {"/usr/bin/time", "-f", "%M", "-o", report};
  args.insert(args.end(), command.begin(), command.end());
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  peakKiB = -1;
  if (timed) std::ifstream(report) >> peakKiB;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Files {
  BenchFiles folders;
  std::string Dir(std::size_t mib) const { return folders.Writable() + "/" + std::to_string(mib); }
  // The plaintext (alone in its folder, for the manifest) and each side's ciphertext of it.
  void Make(std::size_t mib) {
    const std::string dir = Dir(mib);
    if (std::filesystem::exists(dir)) return;
    std::filesystem::create_directories(dir + "/content");
    BenchFiles::Write(dir + "/content/plain.bin", BenchFiles::Random(mib << 20));
    // What makes the folder a packed content folder to the tool; a few bytes more to digest.
    BenchFiles::Write(dir + "/content/game.config", BenchFiles::Random(16));
    long peak = 0;
    Command({kTool, "encrypt", dir + "/content/plain.bin", dir + "/host.bin"}, dir + "/time.txt", peak);
    Command({"openssl", "enc", "-aes-256-cbc", "-K", kKey, "-iv", kIv, "-in", dir + "/content/plain.bin", "-out",
             dir + "/openssl.bin"},
            dir + "/time.txt", peak);
  }
};

Files& Corpus() {
  static Files files;
  return files;
}

enum class Side { Tool, OpenSsl };
enum class Work { Decrypt, Encrypt, Digest };

template <Side side, Work work>
void BM_Command(benchmark::State& state) {
  if (!std::filesystem::exists(kTool)) {
    state.SkipWithError("vorn-pack is not built");
    return;
  }
  const auto mib = static_cast<std::size_t>(state.range(0));
  Corpus().Make(mib);
  const std::string dir = Corpus().Dir(mib);
  std::vector<std::string> args;
  if constexpr (work == Work::Decrypt) {
    if constexpr (side == Side::Tool) args = {kTool, "decrypt", dir + "/host.bin", dir + "/out.bin"};
    else args = {"openssl", "enc", "-d", "-aes-256-cbc", "-K", kKey, "-iv", kIv, "-in", dir + "/openssl.bin", "-out", dir + "/out.bin"};
  } else if constexpr (work == Work::Encrypt) {
    if constexpr (side == Side::Tool) args = {kTool, "encrypt", dir + "/content/plain.bin", dir + "/out.bin"};
    else args = {"openssl", "enc", "-aes-256-cbc", "-K", kKey, "-iv", kIv, "-in", dir + "/content/plain.bin", "-out", dir + "/out.bin"};
  } else {
    if constexpr (side == Side::Tool) args = {kTool, "manifest", dir + "/content", dir + "/project.bin", "--version", "1.0.0"};
    else args = {"openssl", "dgst", "-md5", dir + "/content/plain.bin"};
  }
  long peak = 0, highest = 0;
  for (auto _ : state) {
    if (!Command(args, dir + "/time.txt", peak)) {
      state.SkipWithError("the command failed");
      break;
    }
    highest = std::max(highest, peak);
  }
  state.counters["peak_MiB"] = static_cast<double>(highest) / 1024;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (mib << 20)));
}

#define VORN_PACK_BENCH(side, work, name)                                                         \
  BENCHMARK(BM_Command<Side::side, Work::work>)->Name(name)->Arg(8)->Arg(64)->Iterations(2)->UseRealTime() \
      ->Unit(benchmark::kMillisecond)

VORN_PACK_BENCH(Tool, Decrypt, "BM_ToolDecrypt");
VORN_PACK_BENCH(OpenSsl, Decrypt, "BM_OpensslDecrypt");
VORN_PACK_BENCH(Tool, Encrypt, "BM_ToolEncrypt");
VORN_PACK_BENCH(OpenSsl, Encrypt, "BM_OpensslEncrypt");
VORN_PACK_BENCH(Tool, Digest, "BM_ToolManifest");
VORN_PACK_BENCH(OpenSsl, Digest, "BM_OpensslMd5");

// The whole commands (the tool's start, loading the script engine's library among the rest,
// weighs on small files), and the growth from 8 to 64 MiB, the cost that rises with the size.
const BenchRatio::Watch kDecrypt("BM_ToolDecrypt/64", "BM_OpensslDecrypt/64");
const BenchRatio::Watch kEncrypt("BM_ToolEncrypt/64", "BM_OpensslEncrypt/64");
const BenchRatio::Watch kDigest("BM_ToolManifest/64", "BM_OpensslMd5/64");
const BenchRatio::WatchGrowth kDecryptGrowth("BM_ToolDecrypt/8", "BM_ToolDecrypt/64", "BM_OpensslDecrypt/8",
                                             "BM_OpensslDecrypt/64", "1.1x");
const BenchRatio::WatchGrowth kEncryptGrowth("BM_ToolEncrypt/8", "BM_ToolEncrypt/64", "BM_OpensslEncrypt/8",
                                             "BM_OpensslEncrypt/64", "1.1x");
const BenchRatio::WatchGrowth kDigestGrowth("BM_ToolManifest/8", "BM_ToolManifest/64", "BM_OpensslMd5/8",
                                            "BM_OpensslMd5/64", "1.1x");

}  // namespace

VORN_BENCHMARK_MAIN();
