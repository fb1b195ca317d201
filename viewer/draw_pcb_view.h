// Draws the board read last into the PCB Viewer page's picture, at scale 1
// and centred on the board box, and rewrites the input's pad view file
// when the lists hold a board read whole (HasBoardForOutputs).
#pragma once

#include <optional>

#include "app/window_command.h"

// Why the pad view file was not written; none when it was begun (its
// commit is the command's).
std::optional<CommandEnding> DrawPCBView();

// The PCB Viewer's command (its page shown, its Draw button): draws, gives
// the pad view file its name, and, when that file is not written, says on
// the status bar how it ended instead of the drawing time.
void RunDrawCommand();
