// Boards built to be slow beside their plain twins of the same format and
// size (1 MB and 2 MB): distinct designators R1.. and component numbers,
// one small footprint of two pads per part.
//   Tango: thousands of parts sharing one component number, half the file
//     in pads of that number; one part whose designator is half the file,
//     with many pads.
//   Protel PCB: 64 components on one number, then short pad records.
//   Protel 2.x: one component whose designator is half the file, with many
//     pads.
//   PADS: one LINES item whose name is half the file, of many corners.
// The joins are linear and the copies budgeted, so each shape stays within
// a small multiple of its twin, or stops at the budget of two million items.
#include <string>

#include "model/c_format.h"
#include "readers/board_readers.h"
#include "reader_shapes.h"

namespace {

std::string TangoPad(int number, int i) {
  return Format("PAD SQ 60 24 0 TL 0 \"%d\" %d %d 0 %d 0\n", i % 2 + 1, 500 + i % 1000, 500 + i / 1000, number);
}

std::string TangoPlain(size_t bytes) {
  std::string board = ";Tango-PCB PLUS V2\nBOARD 0 0 20000 20000 0 0\n";
  FillTo(board, bytes, [](int i) {
    return Format("COMP \"R%d\" \"10k\" \"\" \"R0805\" \"\" %d %d 0 0 0 0 %d 0\n", i + 1, i % 1000, i / 1000, i + 1) +
           TangoPad(i + 1, 2 * i) + TangoPad(i + 1, 2 * i + 1);
  });
  return board;
}

std::string TangoSharedNumber(size_t bytes) {
  std::string board = ";Tango-PCB PLUS V2\nBOARD 0 0 20000 20000 0 0\n";
  FillTo(board, bytes / 2, [](int i) {
    return Format("COMP \"R%d\" \"10k\" \"\" \"R0805\" \"\" %d %d 0 0 0 0 1 0\n", i + 1, i % 1000, i / 1000);
  });
  FillTo(board, bytes, [](int i) { return TangoPad(1, i); });
  return board;
}

std::string TangoLongDesignator(size_t bytes) {
  std::string board = ";Tango-PCB PLUS V2\nBOARD 0 0 20000 20000 0 0\nCOMP \"" + std::string(bytes / 2, 'D') +
                      "\" \"10k\" \"\" \"R0805\" \"\" 0 0 0 0 0 0 1 0\n";
  FillTo(board, bytes, [](int i) { return TangoPad(1, i); });
  return board;
}

std::string ProtelComponent(int number) {
  return Format("|RECORD=Component|ID=%d|LAYER=TOP|PATTERN=R0805|X=%d|Y=1000\n", number, 1000 + number);
}

std::string ProtelPlain(size_t bytes) {
  std::string board;
  FillTo(board, bytes, [](int i) {
    return ProtelComponent(i) + Format("|RECORD=Text|COMPONENT=%d|DESIGNATOR=True|TEXT=R%d\n", i, i + 1) +
           Format("|RECORD=Pad|COMPONENT=%d|NAME=1|X=%d\n|RECORD=Pad|COMPONENT=%d|NAME=2|X=%d\n", i, 990 + i, i,
                  1010 + i);
  });
  return board;
}

std::string ProtelSharedNumber(size_t bytes) {
  std::string board;
  for (int i = 0; i < 64; ++i) board += ProtelComponent(0);
  FillTo(board, bytes, [](int) { return std::string("|RECORD=Pad|COMPONENT=0\n"); });
  return board;
}

const char kProtel2Head[] = "PCB FILE 6\r\nboard\r\nDEFAULTS\r\n0 0\r\n";

std::string Protel2Component(const std::string& designator, int pads) {
  std::string block = "COMP\r\nRC0805\r\n0 0 1000000 1000000 0 0 0 0 0 0 0 90\r\n0\r\n0\r\n" + designator +
                      "\r\n0\r\n0\r\n10k\r\n";
  for (int pad = 0; pad < pads; ++pad)
    block += Format("CP\r\n0 0 %d 1000000 60000 80000 2 0 0 0 0 0 0 0 0 1 0 0 90\r\n%d\r\n", 1000000 + pad,
                    pad % 2 + 1);
  return block + "ENDCOMP\r\n";
}

std::string Protel2Plain(size_t bytes) {
  std::string board = kProtel2Head;
  FillTo(board, bytes, [](int i) { return Protel2Component(Format("R%d", i + 1), 2); });
  return board + "ENDPCB\r\n";
}

std::string Protel2LongDesignator(size_t bytes) {
  std::string board = kProtel2Head;
  const size_t pad_bytes = Protel2Component("", 1).size() - Protel2Component("", 0).size();
  board += Protel2Component(std::string(bytes / 2, 'D'), static_cast<int>(bytes / 2 / pad_bytes));
  return board + "ENDPCB\r\n";
}

const char kPadsHead[] =
    "!PADS-POWERPCB-V9.5-MILS!\n*LINES*      LINES ITEMS\n*REMARK* NAME TYPE XLOC YLOC PIECES TEXT SIGSTR\n";

std::string PadsPlain(size_t bytes) {
  std::string file = kPadsHead;
  FillTo(file, bytes, [](int i) {
    return Format("DRW%d LINES %d 0 1 0\nOPEN 3 10 0 0\n0 0\n100 0\n100 100\n", i + 1, i * 10);
  });
  return file + "*END*\n";
}

std::string PadsLongName(size_t bytes) {
  std::string file = kPadsHead;
  const int corners = static_cast<int>(bytes / 2 / 8);
  file += std::string(bytes / 2, 'N') + Format(" LINES 0 0 1 0\nOPEN %d 10 0 0\n", corners);
  FillTo(file, bytes, [](int i) { return Format("%d 0\n", i % 1000); });
  return file + "*END*\n";
}

SHAPE_BENCH(TangoPlainTwin, TangoPlain, ReadTangoPCB);
SHAPE_BENCH(TangoPartsSharingOneNumber, TangoSharedNumber, ReadTangoPCB);
SHAPE_BENCH(TangoDesignatorOfHalfTheFile, TangoLongDesignator, ReadTangoPCB);
SHAPE_BENCH(ProtelPlainTwin, ProtelPlain, ReadProtelPCB);
SHAPE_BENCH(Protel64OwnersOfShortPads, ProtelSharedNumber, ReadProtelPCB);
SHAPE_BENCH(Protel2PlainTwin, Protel2Plain, ReadProtel2PCB);
SHAPE_BENCH(Protel2DesignatorOfHalfTheFile, Protel2LongDesignator, ReadProtel2PCB);
SHAPE_BENCH(PadsPlainTwin, PadsPlain, ReadPadsASCII);
SHAPE_BENCH(PadsItemNameOfHalfTheFile, PadsLongName, ReadPadsASCII);

}  // namespace
