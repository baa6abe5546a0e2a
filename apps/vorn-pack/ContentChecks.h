#pragma once
// What `vorn-pack content` reads back from a packed content folder before it calls it done:
// the files the host reads, read the way the host reads them, so that content the host would
// refuse (or quietly half use) is refused here, with the file and the reason:
//   assetbundle/**/catalog.json   every asset and scene loads, and holds to the loader's rules
//                                 (CatalogueCheck.h)
//   audio/events.json             the audio event list parses
//   ui/<name>_wux.json            every interface package parses; the packages the host binds
//                                 its own classes to (the update screen's) have the parts it needs
//   scenes/<name>.json            every scene description reads, with its components and fields
#include <filesystem>

// Throws std::runtime_error whose text begins with the file's path inside the folder.
void CheckPackedContent(const std::filesystem::path& folder);
