// Registers of the KiCad readers: what the line handlers have read of the
// footprint, pad or graphic in hand, and where the reader stands. They keep
// their values between lines; each read sets them back to its start values
// (StartKicadRead), so nothing of an earlier file reaches the next one.
#pragma once

#include <string>
#include <string_view>

#include "model/list_batches.h"
#include "model/records.h"
#include "model/shared_text.h"
#include "readers/item_budget.h"

namespace kicad {

// Reader position.
inline int ReaderState = 0;
inline int LineNumber = 0;
inline int LengthUnit = 1;
// Parenthesis depth before the line in hand, and the depth before the
// header line of the footprint being read (-1 when none is open). KiCad 8
// writes every group of a footprint on its own line, so "(at" or "(layer"
// belong to the footprint only when they stand directly inside it.
inline int LineDepth = 0;
// The depth before the line of the dimension being read.
inline int DimensionDepth = 0;
inline int ModuleDepth = -1;
inline bool ModuleOpen = false;

// Names of the outer copper layers. Up to KiCad 5 a board may rename them
// ("Front", "Back"), and the file then uses those names everywhere; the
// layer table tells which names stand for layers 0 and 31.
inline std::string FrontCopperName = "F.Cu";
inline std::string BackCopperName = "B.Cu";
bool IsFrontCopper(std::string_view layer);
bool IsBackCopper(std::string_view layer);

// Each pad holds its own copy of its footprint's designator: a long
// designator copied into the many pads of one footprint counts against the
// read's budget, and past it the pads of the rest of the board are left out.
inline PlacedItemBudget PadCopies;

// Footprint being read.
inline std::string CurrentDesignator = "XCXCX";
inline std::string CurrentPattern = "blank";
inline std::string CurrentComment = "blank";
inline std::string CurrentModuleName = "blank";
// Layer word of the record read last (graphic, pad, text).
inline SharedText CurrentLayer = "TOP";
// The footprint's own side ("TOP" or "BOT"); the component takes its side
// from here, never from what its last pad or graphic left in CurrentLayer.
inline std::string CurrentModuleLayer;
inline float CurrentPosX = 0, CurrentPosY = 0;
// Degrees as written: 22.5 stays 22.5.
inline float CurrentOrientation = 0;
inline int CurrentComponentNumber = 0;

// Pad being read.
inline std::string CurrentPadName;
inline std::string CurrentPadAttribute;
inline std::string CurrentPadShape;
inline float CurrentPadSizeX = 0, CurrentPadSizeY = 0;
inline float CurrentPadX = 0, CurrentPadY = 0;
inline float CurrentPadRotation = 0;
inline float CurrentPadOrientation = 0;
inline float CurrentDrill = 0;
inline bool CurrentThroughHole = false;
// What makes the footprint being read a through-hole part, gathered over all
// its pads rather than taken from the pad read last (ModuleIsThroughHole).
// A plated through-hole pad ("thru_hole"); locating holes ("np_thru_hole")
// do not count.
inline bool ModuleHasPlatedHole = false;
// An SMD pad ("smd"; in a legacy module a pad "At SMD").
inline bool ModuleHasSmdPad = false;
// The footprint is marked SMD ("(attr smd"; in a legacy module "At SMD").
inline bool ModuleMarkedSmd = false;
// Pad "1" of the footprint being read: board position and size.
inline float FirstPadX = 0, FirstPadY = 0;
inline float FirstPadSizeX = 0, FirstPadSizeY = 0;
inline bool FirstPadSeen = false;

// Fiducial slots 1 to 3 filled during this read (they move with the board).
inline bool FiducialSlotSet[3] = {false, false, false};

// Start values of every read.
void StartKicadRead(int length_unit);
// Footprints and pads of a board run to hundreds of thousands: their list
// nodes come in batches (model/list_batches.h) of a few hundred kilobytes,
// small enough to be still in the cache when they are filled; the nodes
// left over are freed when the read ends (ReleaseSpareNodes).
inline ListNodeBatches<T_Component> ComponentNodes{256};
inline ListNodeBatches<T_Pad> PadNodes{1024};
void ReleaseSpareNodes();
// Start values of every footprint for what a footprint must not inherit.
void StartKicadModule();
// Whether the footprint read is a through-hole part. A plated hole alone does
// not make one: SMD transistors carry plated thermal vias in their exposed
// pad and SMD connectors plated pegs, so a footprint marked SMD with an SMD
// pad stays surface-mount. Without the mark (old libraries leave it off SMD
// parts) the plated holes decide; a footprint marked SMD with plated pads only
// is a through-hole part whatever its library calls it.
bool ModuleIsThroughHole();

}  // namespace kicad
