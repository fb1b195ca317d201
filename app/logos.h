// Logos built into the program: the CAD tool of the input, the machine maker
// or model, and the board picture of the Origin Calculator.
#pragma once

#include <string>
#include <string_view>

#include "platform/controls.h"

// Decodes JPEG bytes into an RGB picture; an empty picture when the bytes
// are no JPEG picture this program can show.
TPicture DecodeJpeg(std::string_view bytes);

// The embedded picture of this name (letter case ignored), decoded; empty
// when there is none or it does not decode.
TPicture LogoPicture(const std::string& name);

// Shows the logo in the pictures that the target stands for: Image1 alone,
// Image2 with Image4 and Image5 (the CAD tool, shown in three places),
// Image3 alone; any other target shows nothing. A missing logo is logged
// and replaced by "blank"; when even that is missing the pictures are
// emptied.
void ShowLogo(const std::string& name, TImage* target);
