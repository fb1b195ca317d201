// Entry points of the board readers. Each takes the whole input file as
// bytes, empties what it fills, reads to the real end of the input and
// reports in the log; none throws past its caller.
#pragma once

#include <string_view>

struct SheetOutline;

struct T_Component;

// Protel 98/99/99SE and Altium Designer ASCII boards.
void ReadProtelPCB(std::string_view bytes);
// KiCad s-expression boards (.kicad_pcb), KiCad 4 to current.
void ReadKicadPCB(std::string_view bytes);
// KiCad legacy boards ("PCBNEW-BOARD Version 1" and "Version 2", .brd).
void ReadKicadBRD(std::string_view bytes);
// One KiCad EESchema sheet (.sch, file versions 1 and 2). Its components
// are added to those of the sheets read before; its sub-sheets are queued
// in FileList.
void ReadKicadSchematic(std::string_view bytes);
// Eagle XML boards (.brd), Eagle 6 to 9.
void ReadEagleXML(std::string_view bytes);
// Eagle binary boards (.brd), Eagle 4 and 5.
void ReadEagleBRD(std::string_view bytes);
// GenCAD 1.4 ASCII files (.cad).
void ReadGenCAD(std::string_view bytes);
// P-CAD ACCEL ASCII boards (.PCB, first line "ACCEL_ASCII").
void ReadPcadPCB(std::string_view bytes);
// OrCAD Layout ASCII files (.MIN).
void ReadOrcadMIN(std::string_view bytes);
// CADSTAR archives: board (.CPA) and schematic (.CSA), second line "CADSTAR".
void ReadCadstarArchive(std::string_view bytes);
// CADIF files (.PAF), second line "CADIF".
void ReadCadstarPAF(std::string_view bytes);
// Protel 2.x ASCII boards (first line "PCB FILE 6").
void ReadProtel2PCB(std::string_view bytes);
// Autotrax ASCII boards (first line "PCB FILE 4" or "PCB FILE 5").
void ReadAutotraxPCB(std::string_view bytes);
// Tango PCB ASCII boards (first line ";Tango-PCB PLUS V2").
void ReadTangoPCB(std::string_view bytes);
// PADS ASCII files (.ASC, first line "!PADS-POWERPCB"): the board outline.
void ReadPadsASCII(std::string_view bytes);

// The empty board a read starts from (the board lists, fiducials, origin,
// viewport, date and board box); also what a file that cannot be read leaves.
void ResetBoardData();
// Moves every board position (components, pads, tracks, arcs; not the
// outline corners) by minus (dx, dy).
void MoveBoard(float dx, float dy);
// The same, and the outline corners with it.
void MoveBoardAndOutline(float dx, float dy);
// The box of the outline corners (CornerList); false, the box untouched,
// when there are none.
struct OutlineBox {
  float low_x = 0, low_y = 0, high_x = 0, high_y = 0;
};
bool OutlineCornerBox(OutlineBox& box);
// For the readers that widen an OutlineExtent as they read: its points that
// are no number reported, the board moved so that the extent's bottom-left
// corner is the origin (the outline corners with it where the reader's
// format asks so), and the extent's size shown as the board size (0 without
// a finite outline point).
struct OutlineExtent;
enum class OutlineCorners { kStay, kMove };
void MoveBoardToOutlineExtent(const OutlineExtent& extent, OutlineCorners corners);
// The board size of PanelSettings into the Origin Calculator's fields.
void ShowBoardSize();
// After a Protel-family read: the post-read origin step, and the pad list
// beside the input.
void FinishBoardRead();
void WritePadList();
// A component's centre, size and through-hole flag from its pad box; a
// component without pads keeps its centre and gets no size.
void ComputeExtentFromPads(T_Component& component);
// The keep-out outline of a Protel 2.x board (TrackList, in file
// coordinates) against the origin its file states: the distance is logged
// and stored, the outline's lower-left corner becomes the origin, and
// TrackList is emptied.
void CheckBoardOutline();

// Pick-and-place lists: generic and VisualPlace CSV, Protel PIK lists.
void ReadPCBCSV(std::string_view bytes);
void ReadProtelPIK(std::string_view bytes);
// Essemtec BRD boards: fixed binary records.
void ReadEssemtecBRD(std::string_view bytes);

// One sheet of an Altium Designer ASCII schematic (first line
// "|HEADER=Protel for "). Its components are added to those of the sheets
// read before; its sub-sheets are queued in FileList.
void ReadAltiumSchematic(std::string_view bytes);
// A sub-sheet of one, read alike; one with no line end at all (empty, or
// cut inside its first line) is cut.
void ReadAltiumSubSheet(std::string_view bytes);
// A later placing of a sub-sheet already read (CurrentSheetPlacing), called
// before the copies of its parts are added: sets again the footprints and
// comments its first placing set on the parts of other sheets it joined.
void PlaceAltiumJoinsAgain();
// One sheet of a Protel 98/99 ASCII schematic ("Protel for Windows"), read
// alike.
void ReadProtelSchematic(std::string_view bytes);
// What an Altium or a Protel sheet names and holds, read as the readers
// read it, for the run's count of a hierarchy before it is placed. An
// Altium sheet's parts join those of the same designator on the sheets read
// before it, so its count holds its sheets alone: the run counts its parts
// as they are placed.
SheetOutline OutlineAltiumSchematic(std::string_view bytes);
SheetOutline OutlineProtelSchematic(std::string_view bytes);
// Splits off the word at `cursor` in a writable text: passes blanks and
// tabs, leaves `cursor` at the word, ends the word in place with the
// terminator (stored in `tokenEnd`) and returns the position after it, or
// the text's end when the word ends the text.
char* NextToken(char*& cursor, char*& tokenEnd);
