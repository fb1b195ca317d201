#include <tuple>

#include "model/globals.h"
#include "readers/scan_pcb/protel_steps.h"

namespace {
// Widths stay in mil as the file gives them: the viewer draws them so.
void FillTrack(T_Track& track, const RecordFields& fields, int component) {
  track.ComponentIndex = component;
  track.Layer = fields.Text("LAYER");
  track.Width = fields.Number("WIDTH");
  track.X1 = fields.MilLength("X1");
  track.Y1 = fields.MilLength("Y1");
  track.X2 = fields.MilLength("X2");
  track.Y2 = fields.MilLength("Y2");
  track.is_top = track.Layer != "BOTTOMOVERLAY";
}

void WidenBoardBox(float x, float y) {
  if (x < PanelSettings.BoardBottomLeftX) PanelSettings.BoardBottomLeftX = x;
  if (x > PanelSettings.BoardSizeX) PanelSettings.BoardSizeX = x;
  if (y < PanelSettings.BoardBottomLeftY) PanelSettings.BoardBottomLeftY = y;
  if (y > PanelSettings.BoardSizeY) PanelSettings.BoardSizeY = y;
}
}  // namespace

// KEEPOUT tracks draw the board outline; their end points make the board box
// (lower-left corner and upper-right corner, not yet a size).
// A point that is no number ("X2=nan", "Y1=1e300") is left out of the box
// and named in one line at the read's end, as every reader leaves out such
// outline points: before, the first track's took the board size with it.
void ReadOutlineTrackRecord(const RecordFields& fields, ProtelReadState& state) {
  if (fields.Get("RECORD") != "Track" || fields.Get("LAYER") != "KEEPOUT") return;
  T_Track& track = TrackList.emplace_back();
  FillTrack(track, fields, fields.Integer("COMPONENT"));
  state.outline.Add(track.X1, track.Y1);
  state.outline.Add(track.X2, track.Y2);
  const bool start = IsFiniteSingle(track.X1) && IsFiniteSingle(track.Y1);
  const bool end = IsFiniteSingle(track.X2) && IsFiniteSingle(track.Y2);
  if (state.first_outline && start && end) {
    // The first track is taken as it runs, so the zeros the box started
    // with never pull it towards the origin.
    PanelSettings.BoardBottomLeftX = track.X1;
    PanelSettings.BoardBottomLeftY = track.Y1;
    PanelSettings.BoardSizeX = track.X2;
    PanelSettings.BoardSizeY = track.Y2;
    state.first_outline = false;
    return;
  }
  for (const auto& [finite, x, y] : {std::tuple{start, track.X1, track.Y1}, std::tuple{end, track.X2, track.Y2}}) {
    if (!finite) continue;
    if (state.first_outline) {
      PanelSettings.BoardBottomLeftX = PanelSettings.BoardSizeX = x;
      PanelSettings.BoardBottomLeftY = PanelSettings.BoardSizeY = y;
      state.first_outline = false;
    }
    WidenBoardBox(x, y);
  }
}

// Overlay tracks draw component outlines; one copy per component that owns
// the number and was read before the track.
void ReadOverlayTrackRecord(const RecordFields& fields, ProtelReadState& state) {
  if (fields.Get("RECORD") != "Track") return;
  const std::string_view layer = fields.Get("LAYER");
  if (layer != "TOPOVERLAY" && layer != "SIGN1" && layer != "BOTTOMOVERLAY") return;
  const int number = fields.Integer("COMPONENT");
  state.owners.ForEachComponent(number, [&](const T_Component& owner) {
    if (TakeForOwner(state, 1, owner)) FillTrack(TrackList.emplace_back(), fields, number);
  });
}
