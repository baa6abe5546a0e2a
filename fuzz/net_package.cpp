// Package reassembly over arbitrary chunking: the first byte of each piece says how long the
// chunk is and whether it arrives as a stream chunk or as a datagram; every delivered package
// is decoded.
#include <cstddef>
#include <cstdint>

#include "net/PackageProtocol.h"
#include "net/Transporter.h"

using namespace Quivel::DotNetClient;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t delivered = 0;
  auto t = std::make_shared<Transporter>(nullptr, [&](std::vector<std::uint8_t>&& pkg) {
    Package p = PackageProtocol::decode(pkg);
    if (p.length + PackageProtocol::kHeadLength != pkg.size()) __builtin_trap();
    ++delivered;
  });
  std::size_t at = 0;
  while (at < size) {
    const std::size_t n = data[at] % 64;
    const bool datagram = (data[at] & 0x80) != 0;
    const std::size_t from = at + 1;
    const std::size_t to = std::min(size, from + n);
    if (datagram) t->processDatagram(data + from, to - from);
    else if (from < to) t->processBytes(data, from, to);
    at = to;
  }
  (void)delivered;
  return 0;
}
