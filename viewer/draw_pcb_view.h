// Draws the board read last into the PCB Viewer page's picture, at scale 1
// and centred on the board box, and rewrites the input's pad view file
// when the lists hold a board read whole (HasBoardForOutputs).
#pragma once

void DrawPCBView();
