// The MannCorp 7722 program as four files: SEQ (Edit2: a header and one
// placement row per component), CMP (Edit3: one row per feeder), and TRY
// and FDR beside the SEQ file (the feeders of I and U parts). Takes the
// feeder grid the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteMannCorpSEQ(TStringGrid* grid);
