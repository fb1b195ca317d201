// Whole-file reads, writes and copies through descriptors, however many
// calls the system takes, for the commit and its record.
#pragma once

#include <sys/types.h>

#include <string>

// The file's bytes from its start to its size now.
bool ReadWhole(int fd, std::string& text);

// The bytes of the plain file `path` itself (a link is not followed).
bool ReadWholeFile(const std::string& path, std::string& text);

// Writes all `size` bytes at `at`.
bool WriteAt(int fd, const char* data, size_t size, off_t at);

// Every byte of `from`, from its start, into `to` from its start.
bool CopyBytes(int from, int to);
