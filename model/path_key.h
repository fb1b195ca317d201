// One name for one file, however a user or a setting wrote it.
#pragma once

#include <string>

// The path made absolute against the working folder and lexically normal:
// repeated slashes, "." and "name/.." are gone, and so is a closing slash.
// Links are not followed: nothing is asked of the disk but the working
// folder, so names of files not written yet compare as well.
std::string AbsoluteNormalPath(const std::string& path);

// Whether two names lead to one file: the same file on disk, or, for names
// of files not written yet, the same AbsoluteNormalPath.
bool NamesOneFile(const std::string& a, const std::string& b);
