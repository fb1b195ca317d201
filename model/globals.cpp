/*
 * Defines the shared lists, settings and counters declared in the header, each empty or zero from
 * program start, plus a private note of whether the lists hold a board read whole and under which
 * input name. ClearBoardLists drops that note together with the lists, and NoteBoardReadWhole
 * alone sets it.
 */
#include "model/globals.h"

#include <utility>

std::list<T_Component> ComponentList;
std::list<T_Component> FiducialList;
std::list<T_Component> AuxComponentList;
std::list<T_Feeder> FeederList;
std::list<T_Feeder> FeederListBackup;
std::list<T_Pad> PadList;
std::list<T_Pad> PackagePadList;
std::list<T_Pad> PackagePadList2;
std::deque<T_Track> TrackList;
std::deque<T_Track> PackageTrackList;
std::deque<T_Arc> ArcList;
std::deque<T_Arc> PackageArcList;
std::list<T_Corner> CornerList;
std::list<T_File> FileList;

T_BoardInformation BoardInfo;
T_PanelSettings PanelSettings;

std::string DesignatorSortOrder;

std::string BasePath;
std::string PathDrive, PathDir, PathName, PathExt;
std::string MessageBuffer;
std::string SheetPath;

std::string GridFileName;
std::map<std::string, std::string> ProbeMap;
TStrings RowClipboard;

int NumberOfBoards = 0, NumberOfFeeders = 0, NumberOfComponents = 0;
int NoSMTComponents = 0, NoSMTFeeders = 0;

float Fiducial1X = 0, Fiducial1Y = 0, Fiducial2X = 0, Fiducial2Y = 0, Fiducial3X = 0, Fiducial3Y = 0;
bool FirstFiducialPending = true, SecondFiducialPending = true;

int FilterIndex = 0, FilterIndex3 = 0;
bool FixedFeederFileIsJukiKE = false;

namespace {
// Kept together and reset together, so a cleared board never reports the input name of the board
// before it.
bool board_read_whole = false;
std::string board_input;
}  // namespace

void ClearBoardLists() {
  board_read_whole = false;
  board_input.clear();
  // The package lists, AuxComponentList and the feeder backup are left as they are; only the
  // board's own lists and counts start over.
  NumberOfComponents = NumberOfFeeders = NoSMTComponents = NoSMTFeeders = 0;
  PadList.clear();
  TrackList.clear();
  ArcList.clear();
  ComponentList.clear();
  FeederList.clear();
  CornerList.clear();
  FiducialList.clear();
}

bool BoardIsReadWhole() { return board_read_whole; }
void NoteBoardReadWhole(std::string input) {
  board_read_whole = true;
  // The name is taken by value and moved in, so a caller passing a temporary makes no copy.
  board_input = std::move(input);
}
const std::string& BoardInputName() { return board_input; }

void ResetBoardGlobals() {
  // Value-initialised, so every member returns to its declared default.
  BoardInfo = T_BoardInformation{};
  PanelSettings = T_PanelSettings{};
  Fiducial1X = Fiducial1Y = Fiducial2X = Fiducial2Y = Fiducial3X = Fiducial3Y = 0;
  // Both pending flags go back to true, as at program start, so the next fiducials read fill the
  // first slots again.
  FirstFiducialPending = SecondFiducialPending = true;
  BasePath.clear();
  PathDrive.clear();
  PathDir.clear();
  PathName.clear();
  PathExt.clear();
  MessageBuffer.clear();
  SheetPath.clear();
}
