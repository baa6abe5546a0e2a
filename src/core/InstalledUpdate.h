#pragma once
// Giving up an installed update whose files cannot be read. A power cut during an install, or
// a server that shipped a package that does not decrypt, would otherwise fail every boot the
// same way: the accepted version record is removed (so the next version check takes the
// device for one with the packaged content and installs the update again), the damaged
// version folder is deleted, and the update folders leave the file service's search folders,
// so that the rest of this boot reads the packaged content.
#include <string>

namespace InstalledUpdate {

// The version folder under the update folder that holds path, or "" when path lies in none.
std::string FolderOf(const std::string& path);

// Gives the installed update up as described above; why is logged with the file's path.
void Discard(const std::string& damagedFile, const std::string& why);

}  // namespace InstalledUpdate
