// Records the board lists into a BoardPicture, with the colours in force
// passing from item to item, and writes the pad view file's lines.
#pragma once

#include <memory>

#include "viewer/board_picture.h"
#include "viewer/colours.h"

class OutputFile;

struct RecordOptions {
  int Filter = 0;  // the component-type choice, 0 to 5
  LayerColourTable LayerColours = kLayerColours;
  int LogPixelsX = 96, LogPixelsY = 96;
};

// The board box from the panel settings' corners, then pads, tracks, arcs,
// fiducials and components of the global lists. pad_view may be null.
std::shared_ptr<BoardPicture> RecordBoard(const RecordOptions& options, OutputFile* pad_view);

// A length or coordinate in millimetres as whole picture units, cut toward
// zero and held within 32 bits (NaN gives 0).
int32_t PictureUnits(double mm);
