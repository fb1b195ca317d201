// Where tests lay their files, and how a test's folder goes when it ends.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

// Which folder a name held when it was made: a folder is removed only while
// its name still holds that one.
struct FolderIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FolderIdentity&) const = default;
};

// The folder every test's scratch folder lies in. A test that acts as
// another user lays folders that user must reach, so where the temporary
// folder is private (pam_tmpdir's 0700 one, or one below a private home)
// it is a folder of this test program's own in a shared temporary folder,
// which others may search but not list, and which goes when the program
// ends.
const std::filesystem::path& ScratchBase();

// The mode of a test's scratch folder, whatever the umask: its owner's, and
// others may read and search it.
inline constexpr mode_t kScratchFolderMode = 0755;

// Makes a new folder at `path` (or, where that name is taken, at `path`
// with a number after it, which `path` is set to); its identity, or "" in
// `why_not` when it could not be made.
FolderIdentity MakeScratchFolder(std::filesystem::path& path, std::string& why_not);

// Removes the folder at `path` with all it holds when it is the folder
// `made`, following no link: a link, a file or another folder at its name
// is left as it is. "" once nothing is at the name, else what stays there
// and why.
std::string RemoveScratchFolder(const std::filesystem::path& path, FolderIdentity made);

// Removes all the folder at `path` holds, following no link, when it is the
// folder `made`; what could not be removed is left.
void EmptyScratchFolder(const std::filesystem::path& path, FolderIdentity made);
