// Opening a file only when it is a plain file: a pipe would hold the open
// until its other end came, and a device is no file.
#pragma once

#include <string>

// OutputFile::OpenError of a path that names a pipe, device or socket.
inline constexpr int kNotPlainFileError = -1;

// Opens a plain file with open(2)'s `flags` and returns its descriptor
// (blocking, close-on-exec), or -1 with `error` set to the errno value or
// kNotPlainFileError. Neither a pipe nor a device is opened, nor waited for
// when the name turns into one between the check and the open.
int OpenPlainFile(const std::string& path, int flags, int& error);
