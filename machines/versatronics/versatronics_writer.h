// The Versatronics TFR placement file: "$_" sections of fixed format data,
// then one row per placement whose fields end in asterisks, in thousandths
// of an inch and tenths of a degree. Takes the feeder grid the dispatcher
// passes and does not read it.
#pragma once

class TStringGrid;

void WriteVersatronicsTFR(TStringGrid* grid);
