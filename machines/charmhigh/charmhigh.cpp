/*
 * Writes a CharmHigh DPV pick-and-place file to the path in Form1's Edit2. Both machine entry
 * points share WriteDpv and differ only in their progress text. The file is a series of
 * comma-separated tables in fixed order: header, one Station row per feeder, panel coordinates,
 * one EComponent row per placed component, then calibration with the two fiducials. Board texts
 * pass through CommaSafe so a comma inside one cannot shift columns.
 */
#include <string>

#include "app/form1.h"
#include "machines/charmhigh/charmhigh_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"

namespace {

// A "," inside a board text would move every later column of its row.
std::string CommaSafe(WriterRun& run, const std::string& text, const T_Component& c) {
  return run.FieldSafe(text, ",", '_', c.Designator);
}

// Commas are replaced first, then blanks are removed, then the name is padded on the right to
// width.
std::string PartName(WriterRun& run, const T_Component& c, int width) {
  return PadRight(RemoveBlanks(CommaSafe(run, run.PartName(c), c)), width);
}

// The machine takes angles from -180 to 180: a turn past half is written
// the other way round.
float PlacementAngle(float rotation) { return rotation > 180 ? rotation - 360 : rotation; }

void WriteDpv(const std::string& progress) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter(progress);
  const std::string job = SplitInputPath();
  out.Write("$\nFILE," + job + ".dpv\nPCBFILE," + job + "\nDATE," + BoardInfo.Date + "\nTIME," + BoardInfo.Time +
            "\nPANELTYPE,0\n\n\n");
  out.Write("Table,No.,ID,DeltX,DeltY,FeedRates,Note,Height,Speed,Status,SizeX,SizeY\n");
  WriterRun run;
  // Stations count from 1 in FeederList order, while the ID column holds each feeder's own
  // FeederID.
  int station = 0;
  for (const auto& feeder : FeederList) {
    WriteLoggedLine(out, Format("Station, %i , %i, 0 , 0 , 4 , %s, 0.5 , 0 , 6,  0,  0", ++station, feeder.FeederID,
                                PartName(run, run.FirstComponent(feeder), 20).c_str()));
  }
  out.Write("\nTable,No.,ID,DeltX,DeltY\nPanel_Coord,0,1,0,0\n\n");
  out.Write("Table,No.,ID,PHead,STNo.,DeltX,DeltY,Angle,Height,Skip,Speed,Explain,Note\n");
  // Each placement gets its own number and ID: components sharing a feeder
  // must not share an ID.
  int n = 0;
  // No. counts from 0 and ID from 1, so the third placement is written as No. 2, ID 3.
  ForEachPlacedComponent([&](const T_Component& c) {
    ++n;
    // A non-finite rotation becomes 0, then PlacementAngle applies, so a rotation of 270 is
    // written as -90.00.
    WriteLoggedLine(out, Format("EComponent, %i, %i, 1 , %i, %5.2f, %5.2f, %5.2f, 0.50, 6, 0, %s, %s", n - 1, n,
                                c.Feeder->FeederID, run.Printable(c.MidX), run.Printable(c.MidY),
                                static_cast<double>(PlacementAngle(run.FiniteOr0(c.Rotation))),
                                CommaSafe(run, run.Designator(c), c).c_str(), PartName(run, c, 15).c_str()));
  });
  out.Write("\nTable,No.,ID,CenterX,CenterY,IntervalX,IntervalY,NumX,NumY,Start\n\n");
  out.Write("Table,No.,nType,nAlg,nFinished\nPcbCalib,0,0,0,0\n\nTable,No.,ID,offsetX,offsetY,Note\n");
  // The two calibration points take the fiducial positions, named Mark1 and Mark2.
  WriteLoggedLine(out, Format("CalibPoint,0,1, %5.2f, %5.2f,Mark1", run.Printable(Fiducial1X),
                              run.Printable(Fiducial1Y)));
  WriteLoggedLine(out, Format("CalibPoint,1,2, %5.2f, %5.2f,Mark2", run.Printable(Fiducial2X),
                              run.Printable(Fiducial2Y)));
  out.Write("Table,No.,DeltX,DeltY,AlphaX,AlphaY,BetaX,BetaY,DeltaAngle\nCalibFator,0,0,0,0,0,1,1,0\n");
  CloseWriterFile(out, path);
}

}  // namespace

void WriteCharmHighT36VA(TStringGrid*) { WriteDpv("generating CharmHigh CHM-T36VA DPV file..."); }
void WriteCharmHighT530P4(TStringGrid*) { WriteDpv("generating CharmHigh CHM-T530P4 DPV file..."); }
