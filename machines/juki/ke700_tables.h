// The fixed rows of the Juki KE750/KE760, KE710/KE720 and KE730/KE740
// programs, as the format tables give them, with the values they name in
// braces.
#pragma once

#include <span>

// KE750/KE760: 32 to 417 (the model row first), 448 to 524 around the
// board size and origin, the fiducial rows and filler after the board
// table up to the first component, and the trailer of the feeder table.
std::span<const char* const> KE750HeaderRows();
std::span<const char* const> KE750BoardRows();
std::span<const char* const> KE750FiducialRows();
std::span<const char* const> KE750FeederTrailerRows();

// KE710/KE720: 31 to 267 between the two job texts, 288 to 1627 after the
// second.
std::span<const char* const> KE710HeaderRows();
std::span<const char* const> KE710BodyRows();

// KE730/KE740: 32 to 295 before the second job name, 320 to 1655 after it.
std::span<const char* const> KE730HeaderRows();
std::span<const char* const> KE730BodyRows();
