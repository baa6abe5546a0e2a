#pragma once
// Test probes of the catalogue. Keys are matched against the key an operation was started
// with and the addresses it located (so an address also catches loads by GUID).
#include <string>

namespace Engine {

class CatalogProbes {
 public:
  // How often an asset at this address was read from its bundle (a load that found it
  // loaded already does not count), and how often a scene at this address was read.
  static int LoadCount(const std::string& address);
  // Loads of the key fail with this message (default: "forced failure") until StopFailing.
  static void FailLoads(const std::string& key, const std::string& message = {});
  static void StopFailing(const std::string& key);
  // Loads of the key stay running across updates and waits until ReleaseHeld.
  static void HoldLoads(const std::string& key);
  static void ReleaseHeld(const std::string& key);
  static void Reset();

  // Used by the catalogue.
  static void CountLoad(const std::string& address);
  static bool IsHeld(const std::string& key);
  // Throws CatalogException when the key is set to fail.
  static void CheckFailure(const std::string& key);
};

}  // namespace Engine
