/*
 * Checks how packages are built, split and cut back out of a byte stream. The first tests call
 * PackageProtocol on finished byte arrays: one type byte, a three-byte big-endian body length,
 * then the body. The rest push chunks into a Transporter with no socket behind it and compare what
 * its callback receives, heads included, with what was encoded. Between chunks the Transporter
 * keeps its place in the stream, so the order of the feeds matters and each case starts with a new
 * one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "net/PackageProtocol.h"
#include "net/Transporter.h"

using namespace Quivel::DotNetClient;
using Bytes = std::vector<std::uint8_t>;

namespace {

TEST(PackageProtocol, HeadCarriesTypeAndBigEndian24BitLength) {
  EXPECT_EQ(PackageProtocol::encode(PackageType::PKG_HEARTBEAT), (Bytes{3, 0, 0, 0}));
  // 70000 is 1 * 65536 + 17 * 256 + 112, which gives the length bytes 1, 17, 112 and shows their
  // order. The four head bytes are not counted in that length.
  const Bytes body(70000, 7);
  const Bytes pkg = PackageProtocol::encode(PackageType::PKG_DATA, body);
  ASSERT_EQ(pkg.size(), 70004u);
  EXPECT_EQ((Bytes{pkg[0], pkg[1], pkg[2], pkg[3]}), (Bytes{4, 1, 17, 112}));
  const Bytes largest(PackageProtocol::kMaxBodyLength, 0);
  const Bytes big = PackageProtocol::encode(PackageType::PKG_DATA, largest);
  EXPECT_EQ((Bytes{big[1], big[2], big[3]}), (Bytes{255, 255, 255}));
}

TEST(PackageProtocol, BodyOf16MiBOrMoreIsRefused) {
  // One byte above the largest length that three bytes can hold, 16777215. It must throw, since a
  // length cut to 24 bits would read as 0 and shift every package after it.
  const Bytes tooBig(PackageProtocol::kMaxBodyLength + 1, 0);
  EXPECT_THROW(PackageProtocol::encode(PackageType::PKG_DATA, tooBig), std::length_error);
}

TEST(PackageProtocol, DecodeSplitsTypeAndBody) {
  const Package p = PackageProtocol::decode(Bytes{4, 0, 0, 2, 'h', 'i'});
  EXPECT_EQ(p.type, PackageType::PKG_DATA);
  EXPECT_EQ(p.length, 2u);
  EXPECT_EQ(p.body, (Bytes{'h', 'i'}));
  EXPECT_THROW(PackageProtocol::decode(Bytes{4, 0}), std::invalid_argument);
}

TEST(PackageProtocol, WholePackagesFromTheFirstByte) {
  struct Case {
    Bytes bytes;
    bool whole;
  };
  // The second row is a data package with the body 9 and then a heartbeat; the walk has to land
  // exactly on the end of the bytes. Empty input holds no package and counts as not whole.
  const Case cases[] = {
      {{3, 0, 0, 0}, true},
      {{4, 0, 0, 1, 9, 3, 0, 0, 0}, true},
      {{5, 0, 0, 0, 1, 0, 0, 2, 'h', 'i'}, true},
      {{}, false},
      {{3, 0, 0}, false},                // half a head
      {{4, 0, 0, 2, 1}, false},          // body cut short
      {{4, 0, 0, 1, 1, 0}, false},       // a byte after the last package
      {{0, 0, 0, 0}, false},             // no such type
      {{6, 0, 0, 0}, false},
      {{'x', 'y', 'z', '"', '}'}, false}, // the tail of a text body
  };
  for (const auto& c : cases)
    EXPECT_EQ(PackageProtocol::isWholePackages(c.bytes), c.whole) << c.bytes.size();
}

struct Framer {
  std::vector<Bytes> delivered;
  // The callback keeps the address of this Framer, so a Framer must not be copied or moved.
  // `delivered` is declared first and therefore outlives the Transporter that writes to it.
  std::shared_ptr<Transporter> t = std::make_shared<Transporter>(
      nullptr, [this](Bytes&& b) { delivered.push_back(std::move(b)); });
  void feed(const Bytes& chunk) { t->processBytes(chunk.data(), 0, chunk.size()); }
};

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Every way of cutting the same stream into chunks gives the same packages in the same order.
TEST(Transporter, ReassemblesPackagesHoweverTheStreamIsCut) {
  const Bytes a = PackageProtocol::encode(PackageType::PKG_DATA, Bytes{1, 2, 3, 4, 5});
  const Bytes hb = PackageProtocol::encode(PackageType::PKG_HEARTBEAT);
  const Bytes c = PackageProtocol::encode(PackageType::PKG_KICK, Bytes(1500, 9));
  const Bytes stream = Concat({a, hb, c, hb});
  const std::vector<Bytes> expected = {a, hb, c, hb};

  // Offsets into the stream: the first package ends at 9, the heartbeat at 13, the 1500-byte body
  // at 1517 and the last heartbeat at 1521. The cuts of a row must ascend, because each chunk runs
  // from the previous cut to the next.
  const std::vector<std::vector<std::size_t>> cuttings = {
      {},                                  // everything merged into one chunk
      {1},                                 // a head split 1 + rest
      {1, 4, 6, 9},                        // head 1/3, body in pieces, next head in two
      {9, 13},                             // heartbeat alone in its chunk
      {3, 4, 5, 6, 7, 8, 9, 10, 11, 12},   // byte by byte around the boundaries
      {100, 1000, 1513},                   // large body across receives
  };
  for (const auto& cuts : cuttings) {
    Framer f;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
      f.feed(Bytes(stream.begin() + from, stream.begin() + cut));
      from = cut;
    }
    f.feed(Bytes(stream.begin() + from, stream.end()));
    EXPECT_EQ(f.delivered, expected) << "cut count " << cuts.size();
    // Back at readHead, no half-read package is left over.
    EXPECT_EQ(f.t->state(), TransportState::readHead);
  }
}

TEST(Transporter, EmptyBodyAtTheEndOfAChunkIsDeliveredAtOnce) {
  Framer f;
  // A length of 0 means no further byte will come for this package, so it has to go out as soon as
  // its head is complete.
  f.feed(Concat({PackageProtocol::encode(PackageType::PKG_DATA, Bytes{1}), Bytes{3, 0, 0, 0}}));
  ASSERT_EQ(f.delivered.size(), 2u);
  EXPECT_EQ(f.delivered[1], (Bytes{3, 0, 0, 0}));
}

TEST(Transporter, PartialPackageWaitsForTheRest) {
  Framer f;
  // The head announces three body bytes and one is here, so the state stays at readBody across the
  // two feeds.
  f.feed(Bytes{4, 0, 0, 3, 1});
  EXPECT_TRUE(f.delivered.empty());
  EXPECT_EQ(f.t->state(), TransportState::readBody);
  f.feed(Bytes{2, 3});
  ASSERT_EQ(f.delivered.size(), 1u);
}

TEST(Transporter, ClosedIgnoresBytes) {
  Framer f;
  f.t->close();
  f.feed(Bytes{3, 0, 0, 0});
  EXPECT_TRUE(f.delivered.empty());
  EXPECT_EQ(f.t->state(), TransportState::closed);
}

TEST(Transporter, ManySmallPackagesInOneChunkDoNotRecurse) {
  Framer f;
  Bytes chunk;
  // One nested call per package would stack 16000 deep here.
  for (int i = 0; i < 16000; ++i) chunk.insert(chunk.end(), {3, 0, 0, 0});
  f.feed(chunk);
  EXPECT_EQ(f.delivered.size(), 16000u);
}

TEST(Transporter, ProcesserFailureLeavesFramingReadyForTheCaller) {
  std::shared_ptr<Transporter> t = std::make_shared<Transporter>(
      nullptr, [](Bytes&&) { throw std::runtime_error("bad message"); });
  const Bytes pkg{4, 0, 0, 1, 9};
  EXPECT_THROW(t->processBytes(pkg.data(), 0, pkg.size()), std::runtime_error);
  // The exception passes through processBytes to its caller, yet the state is already back at
  // readHead, so the next bytes would be read as a new head.
  EXPECT_EQ(t->state(), TransportState::readHead);
}

}  // namespace
