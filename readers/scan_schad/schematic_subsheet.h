// Sub-sheet names of the Altium and Protel schematics. The sheets were
// drawn on Windows: a name may hold '\' and its letter case may differ from
// the file on disk.
#pragma once

#include <string>
#include <string_view>

// The folder of the input named in ComboBox5 (drive and folder, with the
// trailing separator) and the name after it, '\' read as '/'. When no file
// has that exact name, a file of the name in another letter case in that
// folder is taken.
// A folder is listed once for all the names that look into it, until
// ForgetFolderListings: each top sheet's read starts afresh, and so does a
// sheet read outside the run's loop of sub-sheets.
std::string SubSheetPath(std::string_view name);
void ForgetFolderListings();

// Whether the first `probe_size` bytes of the file (its first line, up to
// 4 KB, when probe_size is 0) name a binary schematic. A file that cannot be
// opened, and anything but a plain file (a pipe, a device, a folder), is
// not binary and is not opened: the run's later read of it reports it.
bool SubSheetIsBinary(const std::string& path, size_t probe_size);
