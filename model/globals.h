// The board read last and the values every step shares. They live from
// program start to its end; the processing run and the readers empty and
// refill them.
#pragma once

#include <deque>
#include <list>
#include <map>
#include <string>

#include "model/records.h"
#include "platform/strings.h"

extern std::list<T_Component> ComponentList;
extern std::list<T_Component> FiducialList;
extern std::list<T_Component> AuxComponentList;
extern std::list<T_Feeder> FeederList;
extern std::list<T_Feeder> FeederListBackup;
extern std::list<T_Pad> PadList;
extern std::list<T_Pad> PackagePadList;
extern std::list<T_Pad> PackagePadList2;
// Lines and arcs are only ever appended, walked and emptied, and run to
// millions on a large board: a deque keeps them in blocks, without a heap
// node each, and what points at one of them stays valid as others follow.
extern std::deque<T_Track> TrackList;
extern std::deque<T_Track> PackageTrackList;
extern std::deque<T_Arc> ArcList;
extern std::deque<T_Arc> PackageArcList;
extern std::list<T_Corner> CornerList;
extern std::list<T_File> FileList;

extern T_BoardInformation BoardInfo;
extern T_PanelSettings PanelSettings;

// Designator letter order for sorting; at most this many characters are
// taken from the form's field.
constexpr size_t kDesignatorSortOrderMax = 31;
extern std::string DesignatorSortOrder;

// Parts of the last path split, and the input path without extension.
extern std::string BasePath;
extern std::string PathDrive, PathDir, PathName, PathExt;
extern std::string MessageBuffer;
extern std::string SheetPath;

extern std::string GridFileName;
extern std::map<std::string, std::string> ProbeMap;
extern TStrings RowClipboard;

extern int NumberOfBoards, NumberOfFeeders, NumberOfComponents;
extern int NoSMTComponents, NoSMTFeeders;

extern float Fiducial1X, Fiducial1Y, Fiducial2X, Fiducial2Y, Fiducial3X, Fiducial3Y;
extern bool FirstFiducialPending, SecondFiducialPending;

// Filter indexes last chosen in the CAD input dialog and the fixed-feeder
// file dialog, and whether that file is a Juki KE set-up.
extern int FilterIndex, FilterIndex3;
extern bool FixedFeederFileIsJukiKE;

// Empties every board list (not the feeder backup) and the fiducial list,
// and sets their counts back to 0: the lists hold no board read whole.
void ClearBoardLists();
// Whether the lists hold a board read whole: a PROCESS that read its board
// whole notes it, with the input name it read the board by, whether or not
// its outputs could then be written; nothing else fills the lists. The
// commands that write a board's outputs again need one: without, they
// would write an empty board over the good files of the last.
bool BoardIsReadWhole();
void NoteBoardReadWhole(std::string input);
// The input name of the board read whole (empty when none is).
const std::string& BoardInputName();
// The board values a read fills back to their start: the board
// information, the panel settings, the fiducial slots, the path parts and
// the message buffer.
void ResetBoardGlobals();
