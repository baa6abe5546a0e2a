#pragma once
// The host's reset of the asset catalogue: its next use starts from nothing, as at first
// start-up, so that a reload can pick up a newer catalogue.
class CatalogReset {
 public:
  CatalogReset() = delete;

  // Drops the registered resource locators and the resource providers, drops the instance
  // provider, and marks the catalogue as not yet initialised.
  static void Clear();
};
