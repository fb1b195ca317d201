// The Marantz 22XDL-350 NCD program: "$", one line per placement in
// hundredths of a millimetre and whole degrees, "*". Takes the feeder grid
// the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteMarantzNCD(TStringGrid* grid);
