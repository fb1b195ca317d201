// The pick-and-place CSV and Essemtec BRD readers refuse to read when the
// machine program file (Edit2) cannot be written. They once opened it for
// writing to find out, which emptied the program of the run before even
// when the read then stopped; the run's own check leaves it as it was.
#pragma once

// True when the file named in Edit2 can be written; otherwise logs
// "cannot open file " and the name, marks the read failed, and false.
bool MachineProgramCanBeWritten();
