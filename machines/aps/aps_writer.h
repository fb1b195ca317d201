// The APS Novastar L-series program (tab-separated commands: panel marks,
// boards, placements in inches) and, right after it, the job database
// script beside the input (BasePath + ".SQL"). Takes the feeder grid the
// dispatcher passes and does not read it.
#pragma once

#include <string>

class TStringGrid;

void WriteAPSNovastarPRG(TStringGrid* grid);

// The feeder column of a placement: bank and slot of feeder number n, each
// at least two digits ("10.03", "02.15", "58.100").
std::string APSNovastarFeederAddress(int feeder);

// The database script of the program just written; a script that cannot be
// opened is reported and leaves the program as it is.
void WriteAPSNovastarScript();
