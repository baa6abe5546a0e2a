#pragma once
// The smallest MP4 movie whose length the video player reads: a file type box and a movie
// box holding a movie header (version 0 or 1) with its time scale and duration.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

inline void WriteMovie(const std::filesystem::path& file, std::uint32_t timescale, std::uint64_t duration, int version = 0) {
  auto be = [](std::string& out, std::uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(i >= 8 ? '\0' : static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  std::string mvhd;
  be(mvhd, static_cast<std::uint64_t>(version) << 24, 4);  // version and flags
  be(mvhd, 0, version == 1 ? 16 : 8);                      // creation, modification
  be(mvhd, timescale, 4);
  be(mvhd, duration, version == 1 ? 8 : 4);
  mvhd.append(80, '\0');
  std::string out;
  be(out, 16, 4);
  out += "ftypisom";
  be(out, 0, 4);
  be(out, 8 + 8 + mvhd.size(), 4);
  out += "moov";
  be(out, 8 + mvhd.size(), 4);
  out += "mvhd";
  out += mvhd;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << out;
}
