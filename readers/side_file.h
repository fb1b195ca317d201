// Files that a reader writes beside its input (".PAD", ".TST", ".TDT").
// Every reader opens them here, so that no reader ever writes over the file
// it reads, whatever the input is called.
#pragma once

#include <string>

class OutputFile;

// Whether side_path names the input file itself (the same file on disk, or
// the same name).
bool SideFileIsInput(const std::string& input_path, const std::string& side_path);

// Opens side_path for writing beside input_path. Refuses (and logs
// "cannot open file " with the name and why) when there is no input name,
// when the side file would be the input itself, or when it cannot be
// created.
bool OpenSideFile(OutputFile& file, const std::string& input_path, const std::string& side_path);

// A reader's trace: opened through OpenSideFile. True when the read may go
// on: the trace is open, or it was refused only because it would be the
// input itself (the input is then read without a trace). False when the
// trace cannot be created at all (logged); the reader then stops, as it
// always did.
bool OpenReaderTrace(OutputFile& trace, const std::string& input_path, const std::string& trace_path);

// The two traces of a line reader beside the input named in ComboBox5
// (BasePath is set from it): the trace ".TST" through OpenReaderTrace, and
// the second trace ".TDT", which stays empty (closed at once) and is never
// the input; a ".TDT" that cannot be opened is logged as any side file and
// the read goes on without it. False when the read must stop.
bool OpenReaderTraces(OutputFile& trace, OutputFile& tdt);

// The empty second trace alone, beside the input named in ComboBox5, as
// OpenReaderTraces leaves it: for a read that writes its side files only
// once every sheet of it has been read whole.
void LeaveEmptySecondTrace();
