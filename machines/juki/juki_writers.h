// The Juki machine programs. Each takes the feeder grid the dispatcher
// passes and does not read it; the KE writers serve several models, told
// apart by the model number the dispatcher passes ("2010", "2070", ...).
#pragma once

#include <string>

class TStringGrid;

// The KE2010, KE2020 and KE2030 programs (".E41" to ".E43") and the KE2050
// and KE2060 programs (".E45", ".E46"): header, placements, feeders,
// trailer and designator list.
void WriteJukiKE2000(TStringGrid* grid, const std::string& model);
// The KE2040 program (".E44"): the KE2010 layout with five count slots one
// byte wider.
void WriteJukiKE2040(TStringGrid* grid, const std::string& model);
// The KE2070 and KE2080 program (".E47", ".E48"; the model only names the
// progress line), with the header dump ".TST" and ".PIG" beside the input.
void WriteJukiKE2070(TStringGrid* grid, const std::string& model);
// The JX100 LED program (".gx8"), with the header dump ".TST" and ".PIG"
// beside the input.
void WriteJukiJX100(TStringGrid* grid);
// The KE750 and KE760 programs (".G3C", ".G3G"; the model sets byte 32):
// header, board table, placements, feeders with their parameter blocks,
// filler and the designators again. Another model text is refused.
void WriteJukiKE750(TStringGrid* grid, const std::string& model);
// The KE710 and KE720 programs (".G2C", ".G2G"; alike but for the progress
// line): header, placements, feeders and filler.
void WriteJukiKE710(TStringGrid* grid, const std::string& model);
// The KE730 program (".G3C") and the KE740 program (".G3G"), which differ
// in their progress lines and six header values.
void WriteJukiKE730(TStringGrid* grid, const std::string& model);
void WriteJukiKE740(TStringGrid* grid);
// The KP620 program (".P5A"): the P5A layout with the Juki's 99-byte feeder
// records.
void WriteJukiKP620(TStringGrid* grid);
// The KJ02 program (".J12"): header, placements, feeders and filler.
void WriteJukiKJ02(TStringGrid* grid);
// The FX-1 program (".E51"), with the header dump ".TST" and ".PIG"
// beside the input.
void WriteJukiFX1(TStringGrid* grid);
