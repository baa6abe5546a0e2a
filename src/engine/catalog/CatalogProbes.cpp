/*
 * Keeps load counts, forced failures and holds by key in one shared record, which catalogue
 * operations consult before doing their work. Settings stay in force until removed by key or
 * cleared by Reset.
 */
#include "engine/catalog/CatalogProbes.h"

#include <map>
#include <set>

#include "engine/catalog/CatalogException.h"

namespace Engine {
namespace {
struct Probes {
  std::map<std::string, int> counts;
  std::map<std::string, std::string> failures;
  std::set<std::string> held;
};
Probes& P() {
  static Probes probes;
  return probes;
}
}  // namespace

int CatalogProbes::LoadCount(const std::string& address) {
  auto it = P().counts.find(address);
  return it == P().counts.end() ? 0 : it->second;
}

void CatalogProbes::FailLoads(const std::string& key, const std::string& message) {
  // A second call for the same key replaces the message.
  P().failures[key] = message.empty() ? "forced failure" : message;
}

void CatalogProbes::StopFailing(const std::string& key) { P().failures.erase(key); }
void CatalogProbes::HoldLoads(const std::string& key) { P().held.insert(key); }
void CatalogProbes::ReleaseHeld(const std::string& key) { P().held.erase(key); }
void CatalogProbes::Reset() { P() = Probes{}; }
void CatalogProbes::CountLoad(const std::string& address) { ++P().counts[address]; }
bool CatalogProbes::IsHeld(const std::string& key) { return P().held.count(key) != 0; }

// Throws while the key is marked and leaves the mark in place, so later loads fail too until
// StopFailing.
void CatalogProbes::CheckFailure(const std::string& key) {
  auto it = P().failures.find(key);
  if (it != P().failures.end()) throw CatalogException("Catalog: loading \"" + key + "\": " + it->second);
}

}  // namespace Engine
