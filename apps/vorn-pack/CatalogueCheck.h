#pragma once
// Packed content catalogues are read back as the host reads them, so that a damaged one is
// refused when the content is made rather than found by a player.
#include <filesystem>
#include <string>

// Loads the catalogue file, then every asset and scene it lists (bundles relative to the
// file, no location transform), and holds each loaded asset to what the host's loader relies
// on for its type (the rules in CatalogueCheck.cpp). Throws std::runtime_error for the first
// failure: the catalogue's own message, or `name` (the catalogue as the author knows it), the
// asset and the reason; nothing stays loaded.
void CheckCatalogue(const std::filesystem::path& file, const std::string& name);
