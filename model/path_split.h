// Splitting the input path into drive, folder, name and extension.
// Windows paths (C:\Boards\demo.PCB) and Linux paths split alike.
#pragma once

#include <string>

// Fills PathDrive, PathDir, PathName, PathExt and MessageBuffer; the
// destination receives the path without its extension. Returns 0.
int SplitFilePath(const std::string& path, std::string& destination);
