// The Panasonic BM123, BM133, BM221 and BM231 POS programs: one file with
// the board and conveyor, the panel repeat, the marks, the placements, the
// set-up and IPC blocks of the feeders and the nozzle stations. The four
// differ only in the words and numbering of their member table.
#include <string>

#include "app/form1.h"
#include "machines/panasonic/panasonic_common.h"
#include "machines/panasonic/panasonic_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/output_common.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"

namespace {

struct BmMember {
  const char* progress;
  const char* model_word;
  const char* board_mode;      // the line after the board size
  const char* conveyor;
  const char* offset;
  bool board_lines;            // the panel repeat lists the boards
  bool numbered_by_feeder;     // placements take their feeder's number
  bool ipc_running_number;     // IPC blocks numbered 1, 2, 3 ... instead of by feeder
  const char* head;            // "MH1" or "MH2"
  const char* batch;           // the BN digit of the placement lines
  const char* setup_end;       // "JN1" or "JN"
};

const BmMember kBM123{"generating Panasonic BM123 POS file...", "BM123", "DM(0,0,0)", "TP0CS1TSF3TSR3",
                      "X0Y0HM5000TS1", true, false, true, "MH1", "0", "JN1"};
const BmMember kBM133{"generating Panasonic BM133 POS file...", "BM133", "DM(0,0,0)", "TP0CS1TSF3TSR3",
                      "X0Y0HM1000TS2", false, false, false, "MH2", "0", "JN"};
const BmMember kBM221{"generating Panasonic BM221 POS file...", "BM-MPS", "DM(0,0,0)", "TP0CS3TSF3TSR3",
                      "X0Y0HM1000TS2", false, true, false, "MH1", "1", "JN"};
const BmMember kBM231{"generating Panasonic BM231 POS file...", "BM231", "DM(0,0,0)MA0", "TP0CS1TSF3TSR3",
                      "X0Y0HM1000TS2", true, false, false, "MH2", "0", "JN1"};

void WriteHeaderAndBoard(OutputFile& out, const BmMember& member, WriterRun& run, int boards) {
  out.Write(std::string("%HEADER\nNAME=PFRED\nMACHINE=BM\nMNAME=") + member.model_word + "\n");
  WritePanasonicDates(out);
  out.Printf("TYPE=ABS\nBLOCK=%05i\n", boards + CountPlacedComponents() + 2);
  out.Write("PANASONIC=3010\nCOMMENT=DIRO\n%BOARDDATA\n&BOARD\n");
  // The board size as it stands: the panel block reloads it only later.
  out.Printf("BD(%6i,%6i,1600)\n", run.Micrometres(PanelSettings.BoardSizeX),
             run.Micrometres(PanelSettings.BoardSizeY));
  out.Write(std::string(member.board_mode) + "\n&CONVEYOR\n" + member.conveyor + "\n%POFFSET\n" + member.offset +
            "\n%REPEAT\n");
}

void WritePlacements(OutputFile& out, const BmMember& member, WriterRun& run, int first_number) {
  int n = first_number - 1;
  ForEachPlacedComponent([&](const T_Component& c) {
    const int feeder = c.Feeder->FeederID;
    const int number = member.numbered_by_feeder ? feeder : ++n;
    const std::string designator = PadRight(PanasonicField(run, DesignatorText(c, true), c.Designator), 8);
    WriteLoggedLine(out, Format("N%iX%iY%iV%i00Z%i%sC(%s)H0M000000SM0PW0BD0MN0BN%s/0", number, run.Micrometres(c.MidX),
                                run.Micrometres(c.MidY), WholeDegrees(run.FiniteOr0(c.Rotation)), feeder, member.head,
                                designator.c_str(), member.batch));
  });
}

void WriteSetup(OutputFile& out, const BmMember& member, WriterRun& run) {
  out.Write("%SETUP\n");
  for (const auto& feeder : FeederList) {
    const T_Component& part = run.FirstComponent(feeder);
    const std::string comment = PadRight(PanasonicField(run, part.Comment, part.Designator), 16);
    const std::string name = PadRight(PanasonicField(run, RemoveBlanks(PartNameText(part)), part.Designator), 19);
    WriteLoggedLine(out, Format("Z%iPC(%s)PN(%s)ST0VO(0,0)SZ0VH0SC(        )%s", feeder.FeederID, comment.c_str(),
                                name.c_str(), member.setup_end));
  }
  int block = 0;
  for (const auto& feeder : FeederList) {
    out.Write("%IPCDATA\n");
    const std::string z = Format("Z%i", member.ipc_running_number ? ++block : feeder.FeederID);
    WriteLoggedLine(out, z);
    out.Write("&IPC\nIM0AL0\n");
  }
}

void WriteNozzleStations(OutputFile& out) {
  out.Write("%NOZZLEST\n&FRONTST\nID1\n#FRONTDATA\n");
  for (int station = 1; station <= 50; ++station) {
    const bool m_nozzle = station >= 11 && station <= 20;
    out.Printf(m_nozzle ? "SN%iNU1SO(0,0)NN(M       )\n" : "SN%iNU0SO(0,0)NN()\n", station);
  }
  out.Write("*\n");
}

void WriteBmFamily(const BmMember& member) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  SplitInputPath();
  AnnounceWriter(member.progress);
  WriterRun run;
  const int boards = LoadPanasonicBoardCount();
  WriteHeaderAndBoard(out, member, run, boards);
  if (member.board_lines) WritePanasonicBMPanelBlock(PanelBlock, out);
  // The mark line keeps its number after the boards whether they were
  // listed or not.
  out.Write("%MARK\n");
  out.Printf("N%iMN0MK1BN0M1(%6i,%6i,        )M2(%6i,%6i,        )/0\n", boards + 1, run.Micrometres(Fiducial1X),
             run.Micrometres(Fiducial1Y), run.Micrometres(Fiducial2X), run.Micrometres(Fiducial2Y));
  out.Write("%NCDATA\n");
  WritePlacements(out, member, run, boards + 2);
  WriteSetup(out, member, run);
  WriteNozzleStations(out);
  CloseWriterFile(out, path);
}

}  // namespace

void WritePanasonicBM123(TStringGrid*) { WriteBmFamily(kBM123); }
void WritePanasonicBM133(TStringGrid*) { WriteBmFamily(kBM133); }
void WritePanasonicBM221(TStringGrid*) { WriteBmFamily(kBM221); }
void WritePanasonicBM231(TStringGrid*) { WriteBmFamily(kBM231); }
