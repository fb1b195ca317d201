// The folder an output lies in, opened once per run. The output's path is
// resolved folder by folder as the kernel would (each link read where it is
// met and resolved on, at most 40 of them), and the folder it ends in is
// kept open: every later step of the run reaches its files from that
// descriptor, so a folder on the way renamed or swapped for a link during
// the run never redirects it. Paths stay for the log's words only.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "model/commit/folder_id.h"

// An open folder: an O_PATH descriptor, closed when the last holder of the
// handle lets it go.
struct OpenedFolder {
  int fd = -1;
  std::string path;  // as the run names it, for the log
  FolderId id;
  OpenedFolder() = default;
  OpenedFolder(const OpenedFolder&) = delete;
  OpenedFolder& operator=(const OpenedFolder&) = delete;
  ~OpenedFolder();
};
using FolderHandle = std::shared_ptr<const OpenedFolder>;

// Opens with `flags` the folder `id` as a live handle of the run opened it,
// wherever its path leads now; a folder no handle holds, by `path`. For the
// locks, which every run names by path.
int OpenKnownFolder(const FolderId& id, const std::string& path, int flags);

// Opens the folder `path` for the run; with `no_link`, a link in place of
// its last name is not followed (the state folder). Null with errno set.
FolderHandle OpenFolderHandle(const std::string& path, bool no_link = false);

// The folder at `path` held for the run as OpenFolderHandle holds it,
// following no link anywhere on the way (ELOOP where one stands there:
// OpenFolderWithoutLinks).
FolderHandle OpenFolderHandleWithoutLinks(const std::string& path);

// A symbolic link the walk met, and who made it.
struct MetLink {
  std::string path;  // as the log names it
  uid_t owner;
  // A link in place of a folder on the way: the folder it led to, held
  // open by the walk, named by its path with every link followed. Null
  // for a link in place of the file itself.
  FolderHandle folder;
};

// Where an output's path leads.
struct ResolvedOutput {
  FolderHandle folder;  // the folder the file lies in, opened
  std::string name;     // the file's name in it
  // The path with each link in place of the file replaced by its text, as
  // the log names the file (a link among the folders stays in it).
  std::string path;
  // The path of `folder` with every link followed, as the walk found it:
  // the words a judgement of its links names it by.
  std::string real;
  std::vector<MetLink> links;  // every link met, in the order met
};

// Resolves `path`: each folder on the way is opened without following a
// link (O_PATH|O_NOFOLLOW|O_DIRECTORY); a link met is read with readlinkat
// and its text resolved on from the folder it lies in. A link in place of
// the file itself is followed too, so a dangling link leads to the file it
// names. False with `error` an errno value (ELOOP past 40 links, ENOENT for
// a folder that is not there, ENOTDIR, EACCES).
bool ResolveOutput(const std::string& path, ResolvedOutput& out, int& error);

// Resolves the file `name` (a name alone) in the folder `walked` that
// ResolveOutput resolved (its `name` "."), as ResolveOutput resolves
// `path`, which names that file: the folder's own walk is not taken again.
bool ResolveOutputIn(const ResolvedOutput& walked, const std::string& name, const std::string& path,
                     ResolvedOutput& out, int& error);
