// Every command of the window that reads a file, applies a table, saves a
// grid or runs the board through the outputs runs here: whatever it throws
// (a file too large for memory, a fault of the program) stops that command
// only. The program stays open,
// and the log's last line says why: "Processing stopped: " and the reason.
// The files the command writes wait under temporary names
// (model/output_temporaries.h): they take their names when it returns, and
// are removed when it throws, so a stopped command changes no file.
#pragma once

#include <functional>

void RunWindowCommand(const std::function<void()>& command);
