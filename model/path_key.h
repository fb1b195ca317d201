// One name for one file, however a user or a setting wrote it.
#pragma once

#include <string>

// The path made absolute against the working folder and lexically normal:
// repeated slashes, "." and "name/.." are gone, and so is a closing slash.
// Links are not followed: nothing is asked of the disk but the working
// folder. Where a folder on the way is a link, "link/.." is not the folder
// the kernel finds: this is a name's spelling, not its file.
std::string AbsoluteNormalPath(const std::string& path);

// The file a name leads to: a symbolic link is followed to its file, which
// the temporary replaces, so the link keeps leading to the new text. A
// dangling link leads to the file it names, which the run then makes.
bool FollowOutputLinks(const std::string& path, std::string& target, int& error);

// The folder `path` lies in, as written ("." for a bare name).
std::string FolderOf(const std::string& path);

// The file `path` lands in, written yet or not: its folder taken by device
// and inode once the kernel has followed every link on the way ("sub/.."
// is the folder above where sub leads), and its name. A link at the end of
// `path` is not followed (FollowOutputLinks does). Where the folder cannot
// be looked at, the AbsoluteNormalPath of `path`.
std::string FolderAndNameKey(const std::string& path);

// Whether two names lead to one file: the same file on disk, or, for names
// of files not written yet, the same name in the same folder.
bool NamesOneFile(const std::string& a, const std::string& b);
