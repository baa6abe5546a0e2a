#pragma once
// Packed content catalogues are read back as the host reads them, so that a damaged one is
// refused when the content is made rather than found by a player.
#include <filesystem>

// Loads the catalogue file, then every asset and scene it lists (bundles relative to the
// file, no location transform). Throws std::runtime_error with the catalogue's message for
// the first failure; nothing stays loaded.
void CheckCatalogue(const std::filesystem::path& file);
