// The Philips/Assembleon machine files. Each takes the feeder grid the
// dispatcher passes and does not read it.
#pragma once

class TStringGrid;

// ACM set-up file: one machine set-up template filled with the board,
// its placements, feeders and tooling.
void WritePhilipsACM(TStringGrid* grid);
// FCM set-up file: general, product, transport, vision and placement
// blocks, with feeders, picks and mounts for placement position 1.
void WritePhilipsFCM(TStringGrid* grid);
// CAD to CAD file: board frame, panel arrangement and component coordinates.
void WritePhilipsCadToCad(TStringGrid* grid);
// FTIP version 2 file: board definition and circuit components.
void WritePhilipsFTIP(TStringGrid* grid);
