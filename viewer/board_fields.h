// The board record fields the viewer reads, in one place, so a change of
// how the records hold them touches only these lines.
#pragma once

#include <string_view>

#include "model/records.h"

inline std::string_view LayerOf(const T_Pad& pad) { return pad.Layer.str(); }
inline std::string_view LayerOf(const T_Track& track) { return track.Layer.str(); }
inline std::string_view LayerOf(const T_Arc& arc) { return arc.Layer.str(); }
inline std::string_view LayerOf(const T_Component& component) { return component.Layer; }
// No reader marks a track as through-hole.
inline bool IsThroughHole(const T_Track&) { return false; }
inline bool IsTop(const T_Track& track) { return track.is_top; }
