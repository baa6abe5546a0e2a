#pragma once
// Publishing updates, from packed content folders (what `vorn-pack content` made: game.config,
// no game.json, no script sources):
//   vorn-pack manifest DIR OUT --version M.S.U
//       the binary package manifest of a content folder (every file: size, path, digest)
//   vorn-pack update OLD NEW OUTDIR --version V --url URL
//       one update package (zip) with the files NEW adds or changes against OLD (their own
//       project.bin aside), placed in
//       OUTDIR/V/, and OUTDIR/version.bin, the version record listing it; an existing record
//       there is extended, so successive updates accumulate in one folder. OUTDIR is what the
//       update server serves at the version file's folder, and URL the address of OUTDIR.
//       A version older than the record's is refused, as are file names that are not plain
//       relative names.
//   vorn-pack serve DIR [--port P]
//       serves DIR on 127.0.0.1 (FileServer.h) until the process is ended; its first line of
//       output is "serving DIR on http://127.0.0.1:PORT/" (port 0 or none: a free port).
// Exit codes: 0 done, 1 bad input (missing folder, unusable record, nothing changed), 2 bad
// arguments (missing ones, a version that is not three numbers).

#include <filesystem>
#include <string>

// True when argv names one of these commands; the exit code is then in `code`.
bool RunUpdateCommand(int argc, char** argv, int& code);

// Writes the package manifest of the folder `dir` (every file but `out` itself) at `out`, with
// `version` (three numbers); prints one line saying so. Throws with the reason.
void WritePackageManifest(const std::filesystem::path& dir, const std::filesystem::path& out,
                          const std::string& version);
