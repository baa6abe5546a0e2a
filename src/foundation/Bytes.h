#pragma once
// Byte buffers as the file and cipher services hand them around. An absent buffer (nullopt)
// is the "null" of those services and differs from an empty one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;
using OptBytes = std::optional<Bytes>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
