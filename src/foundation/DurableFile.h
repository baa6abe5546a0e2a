#pragma once
// Replacing files so that a kill or a power cut at any moment leaves either the old content or
// the new one, whole, never an empty or cut file: the new content goes to a temporary file in
// the same folder, is flushed to the disk, renamed over the old file in one step, and the
// folder is flushed so that the rename itself survives.
//
// Failures raise std::filesystem::filesystem_error carrying the system's error code (no space,
// read-only file system, no rights); a failed replacement leaves the old file as it was and
// removes its temporary file.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace DurableFile {

// The whole content becomes the file at path; its folder must exist.
void Replace(const std::string& path, std::span<const std::uint8_t> content);

// Moves the file from over the file to (which may exist): from's data is flushed first, then
// it is renamed and the folder of to (and of from, when it differs) is flushed. Across file
// systems it is copied to a temporary file beside to, flushed, renamed, and from is removed.
void Move(const std::string& from, const std::string& to);

// Flushes a file's or a folder's data and entries to the disk.
void Sync(const std::string& path);
// Flushes every file and folder under folder, and folder itself.
void SyncTree(const std::string& folder);

// The steps of Replace, for tests that stop a writer at a chosen moment.
enum class Step { HalfWritten, Written, Flushed, Renamed };
// Called at each step of every Replace in this process; empty for none.
void SetStepHookForTests(std::function<void(Step)> hook);

}  // namespace DurableFile
