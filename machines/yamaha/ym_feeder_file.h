// The YM feeder file: one block of "&F(n).KEY=value" lines per feeder,
// written before the YM6021 and YM60 board files and after the YM84 one.
#pragma once

class OutputFile;
class WriterRun;

enum class YmFeederName {
  Comment8,         // the comment as it stands, in 8 characters (YM6021, YM60)
  PartNameBlanks16  // the part name without blanks, in 16 characters (YM84)
};

// Sets every feeder's pick position, then writes the block of each feeder
// whose first component is surface mount and fitted.
void WriteYmFeederBlocks(OutputFile& out, WriterRun& run, YmFeederName name);
