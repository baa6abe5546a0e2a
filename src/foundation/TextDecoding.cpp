#include "foundation/TextDecoding.h"

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string FromUtf16(std::span<const std::uint8_t> b, bool big) {
  std::string out;
  out.reserve(b.size());
  auto unit = [&](std::size_t i) -> char32_t {
    return big ? (char32_t(b[i]) << 8 | b[i + 1]) : (char32_t(b[i + 1]) << 8 | b[i]);
  };
  for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < b.size()) {
      char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(out, c);
  }
  if (b.size() % 2) AppendUtf8(out, 0xFFFD);
  return out;
}

std::string FromUtf32(std::span<const std::uint8_t> b, bool big) {
  std::string out;
  out.reserve(b.size());
  for (std::size_t i = 0; i + 3 < b.size(); i += 4) {
    char32_t c = big ? (char32_t(b[i]) << 24 | char32_t(b[i + 1]) << 16 | char32_t(b[i + 2]) << 8 | b[i + 3])
                     : (char32_t(b[i + 3]) << 24 | char32_t(b[i + 2]) << 16 | char32_t(b[i + 1]) << 8 | b[i]);
    AppendUtf8(out, c);
  }
  if (b.size() % 4) AppendUtf8(out, 0xFFFD);
  return out;
}

bool StartsWith(std::span<const std::uint8_t> b, std::initializer_list<std::uint8_t> mark) {
  if (b.size() < mark.size()) return false;
  std::size_t i = 0;
  for (auto m : mark)
    if (b[i++] != m) return false;
  return true;
}

}  // namespace

std::string DecodeText(std::span<const std::uint8_t> b) {
  // UTF-32 LE must be tested before UTF-16 LE: its mark begins with the same two bytes.
  if (StartsWith(b, {0xEF, 0xBB, 0xBF})) return std::string(b.begin() + 3, b.end());
  if (StartsWith(b, {0xFF, 0xFE, 0x00, 0x00})) return FromUtf32(b.subspan(4), false);
  if (StartsWith(b, {0x00, 0x00, 0xFE, 0xFF})) return FromUtf32(b.subspan(4), true);
  if (StartsWith(b, {0xFF, 0xFE})) return FromUtf16(b.subspan(2), false);
  if (StartsWith(b, {0xFE, 0xFF})) return FromUtf16(b.subspan(2), true);
  return std::string(b.begin(), b.end());
}

Bytes EncodeText(const std::string& utf8, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8NoBom) return ToBytes(utf8);
  if (encoding == TextEncoding::Utf8) {
    Bytes out{0xEF, 0xBB, 0xBF};
    out.insert(out.end(), utf8.begin(), utf8.end());
    return out;
  }
  const bool big = encoding == TextEncoding::Utf16BE;
  Bytes out = big ? Bytes{0xFE, 0xFF} : Bytes{0xFF, 0xFE};
  auto put = [&](char32_t u) {
    std::uint8_t hi = static_cast<std::uint8_t>(u >> 8), lo = static_cast<std::uint8_t>(u);
    out.push_back(big ? hi : lo);
    out.push_back(big ? lo : hi);
  };
  const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
  std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    char32_t c = s[i];
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > n) {
      put(0xFFFD);
      ++i;
      continue;
    }
    if (len > 1) {
      c &= 0x7F >> len;
      for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (s[i + k] & 0x3F);
    }
    i += len;
    if (c >= 0x10000) {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else {
      put(c);
    }
  }
  return out;
}
