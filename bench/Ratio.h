#pragma once
// Every benchmark program measures the host beside an anchor, the leanest honest version of
// the same work, and the figure to watch is the ratio of the two. This main runs the usual
// table and then prints, for each pair a program names, the ratio of the medians of their
// time per iteration (wall clock) or per item, with the goal when there is one:
//
//   ratio HostCipher / BareOpenSsl: 1.03x (goal 1.1x)
//
// Unless the command line says otherwise, each benchmark runs three repetitions in random
// interleaving (so that a busy machine slows both sides alike) with a short minimum time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BenchRatio {

// What a pair compares: the time per iteration, or per item (the inverse of the benchmark's
// items_per_second) when the two sides do different amounts of work per iteration.
enum class Per { Iteration, Item };

struct Pair {
  std::string subject;
  std::string anchor;
  std::string goal;  // e.g. "1.1x"; empty when the pair is only watched
  Per per = Per::Iteration;
};

inline std::vector<Pair>& Pairs() {
  static std::vector<Pair> pairs;
  return pairs;
}

// Registers a pair by benchmark names and arguments as the table prints them ("BM_Pool/100000");
// run settings such as "/iterations:3" may be left out.
struct Watch {
  Watch(std::string subject, std::string anchor, std::string goal = {}, Per per = Per::Iteration) {
    Pairs().push_back({std::move(subject), std::move(anchor), std::move(goal), per});
  }
};

// A benchmark's name without the run settings the table adds ("/iterations:3", "/repeats:3",
// "/real_time" ...), so that a pair names benchmarks by function and arguments only.
inline std::string Normalized(const std::string& name) {
  static const char* const kSettings[] = {"iterations:", "repeats:", "min_time:", "real_time",
                                          "process_time", "manual_time", "threads:"};
  std::string out;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string_view part(name.data() + start, end - start);
    bool setting = false;
    for (const char* s : kSettings) setting = setting || part.starts_with(s);
    if (!setting) out += (out.empty() ? "" : "/") + std::string(part);
    start = end + 1;
  }
  return out;
}

// A pair compared by growth: how much more time each side takes from a small to a large case
// of the same work, which leaves out what both pay whatever the size (starting a process).
struct Growth {
  std::string subjectSmall, subjectLarge, anchorSmall, anchorLarge, goal;
};

inline std::vector<Growth>& Growths() {
  static std::vector<Growth> growths;
  return growths;
}

struct WatchGrowth {
  WatchGrowth(std::string subjectSmall, std::string subjectLarge, std::string anchorSmall, std::string anchorLarge,
              std::string goal = {}) {
    Growths().push_back({std::move(subjectSmall), std::move(subjectLarge), std::move(anchorSmall),
                         std::move(anchorLarge), std::move(goal)});
  }
};

inline double Seconds(const benchmark::BenchmarkReporter::Run& run) {
  double scale = 1e-9;
  switch (run.time_unit) {
    case benchmark::kNanosecond: scale = 1e-9; break;
    case benchmark::kMicrosecond: scale = 1e-6; break;
    case benchmark::kMillisecond: scale = 1e-3; break;
    case benchmark::kSecond: scale = 1; break;
  }
  return run.GetAdjustedRealTime() * scale;
}

// The console table, plus the time per iteration of every repetition by benchmark name.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& report) override {
    // With aggregates only on display, the runs come as their median; otherwise one by one.
    for (const Run& run : report) {
      if (run.error_occurred) continue;
      const std::string name = Normalized(run.run_name.str());
      const auto items = run.counters.find("items_per_second");
      const double perItem = items != run.counters.end() && items->second.value > 0 ? 1 / items->second.value : 0;
      if (run.run_type == Run::RT_Iteration) {
        times_[name].push_back(Seconds(run));
        itemTimes_[name].push_back(perItem);
      } else if (run.aggregate_name == "median") {
        medians_[name] = Seconds(run);
        itemMedians_[name] = perItem;
      }
    }
    ConsoleReporter::ReportRuns(report);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    GetOutputStream() << "\n";
    for (const Pair& pair : Pairs()) {
      const bool perItem = pair.per == Per::Item;
      const double subject = Median(Normalized(pair.subject), perItem);
      const double anchor = Median(Normalized(pair.anchor), perItem);
      if (subject <= 0 || anchor <= 0) continue;  // filtered out or failed
      char line[512];
      std::snprintf(line, sizeof line, "ratio %s / %s: %.2fx%s%s%s\n", pair.subject.c_str(), pair.anchor.c_str(),
                    subject / anchor, pair.goal.empty() ? "" : " (goal ", pair.goal.c_str(),
                    pair.goal.empty() ? "" : ")");
      GetOutputStream() << line;
    }
    for (const Growth& g : Growths()) {
      const double subject = Median(Normalized(g.subjectLarge), false) - Median(Normalized(g.subjectSmall), false);
      const double anchor = Median(Normalized(g.anchorLarge), false) - Median(Normalized(g.anchorSmall), false);
      if (subject <= 0 || anchor <= 0) continue;
      char line[768];
      std::snprintf(line, sizeof line, "ratio of growth %s -> %s / %s -> %s: %.2fx%s%s%s\n", g.subjectSmall.c_str(),
                    g.subjectLarge.c_str(), g.anchorSmall.c_str(), g.anchorLarge.c_str(), subject / anchor,
                    g.goal.empty() ? "" : " (goal ", g.goal.c_str(), g.goal.empty() ? "" : ")");
      GetOutputStream() << line;
    }
    GetOutputStream().flush();
  }

 private:
  double Median(const std::string& name, bool perItem) const {
    const auto& medians = perItem ? itemMedians_ : medians_;
    if (auto m = medians.find(name); m != medians.end()) return m->second;
    const auto& all = perItem ? itemTimes_ : times_;
    auto it = all.find(name);
    if (it == all.end() || it->second.empty()) return 0;
    auto v = it->second;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }

  std::map<std::string, std::vector<double>> times_, itemTimes_;
  std::map<std::string, double> medians_, itemMedians_;
};

inline bool Given(int argc, char** argv, std::string_view flag) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).starts_with(flag)) return true;
  return false;
}

inline int Main(int argc, char** argv) {
  std::vector<std::string> extra;
  if (!Given(argc, argv, "--benchmark_repetitions")) extra.push_back("--benchmark_repetitions=3");
  if (!Given(argc, argv, "--benchmark_enable_random_interleaving"))
    extra.push_back("--benchmark_enable_random_interleaving=true");
  if (!Given(argc, argv, "--benchmark_min_time")) extra.push_back("--benchmark_min_time=0.1");
  if (!Given(argc, argv, "--benchmark_report_aggregates_only") && !Given(argc, argv, "--benchmark_display_aggregates_only"))
    extra.push_back("--benchmark_display_aggregates_only=true");
  std::vector<char*> args(argv, argv + argc);
  for (auto& e : extra) args.push_back(e.data());
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace BenchRatio

#define VORN_BENCHMARK_MAIN() \
  int main(int argc, char** argv) { return BenchRatio::Main(argc, argv); }
