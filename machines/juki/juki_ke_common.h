// What the Juki KE2000-series and KE2070 programs share: the job name
// field, the first bytes of a placement record, the designator texts, the
// body start with the board table, and fixed rows given as in the format
// tables with the values they name.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "machines/record_builder.h"
#include "machines/writer_frame.h"
#include "model/records.h"
#include "model/text_file.h"

// Lengths in the Juki programs: tenths of a micrometre.
constexpr double kJukiUnitsPerMm = 10000.0;

// The progress line (and status text) of the KE writers.
void AnnounceJukiKE(const std::string& model);

// The job name: its first 32 characters, blank-padded to 32.
void WriteJukiJobName(OutputFile& out, const std::string& job);

// Rows written one after the other; a value too wide for its slot gets
// the run's one warning, named by the row's name for it.
void WriteJukiRows(OutputFile& out, std::span<const char* const> rows, std::span<const SlotValue> values,
                   WriterRun& run);
void AppendJukiRows(RecordBuilder& record, std::span<const char* const> rows, std::span<const SlotValue> values,
                    WriterRun& run, const std::string& owner);

// The values a feeder record names: "Used" and "FeederID - 1"; and the
// name its warnings carry ("feeder 5's").
std::array<SlotValue, 2> JukiFeederValues(const T_Feeder& feeder);
std::string JukiFeederOwner(const T_Feeder& feeder);

// The angle code: whole degrees × 8220 / 90, both cuts toward zero.
int64_t JukiAngleCode(float rotation);

// The designator as these programs write it: blanks and tabs removed.
std::string JukiDesignator(const T_Component& component);

// The text and its terminating 00 laid over the template's bytes, cut to
// the template's width (a text as wide or wider has no 00).
std::string JukiTemplateField(const std::string& text, const std::string& field_template);

// The designator laid over `field_template` (JukiTemplateField), then X and
// Y as 32-bit tenths of a micrometre: how every Juki and P5A placement
// record begins.
void AppendJukiDesignatorAndPosition(RecordBuilder& record, WriterRun& run, const T_Component& component,
                                     const std::string& designator, const std::string& field_template);
// The first 18 bytes of a placement record: the designator over the
// template 00 00 00 00 00 00 02 00 with its terminating 00 (8 bytes), X and
// Y, then the angle code's quotient by 256 and its low byte.
void AppendJukiPlacementHead(RecordBuilder& record, WriterRun& run, const T_Component& component,
                             const std::string& designator);
// The coordinates of the first `count` fiducials (at most 3) in machine
// units, named "fiducial 1 X" to "fiducial 3 Y" as the format tables name
// them.
std::vector<SlotValue> JukiFiducialValues(WriterRun& run, int count = 3);
// The component's feeder number minus 1 as one byte.
uint8_t JukiFeederIndexByte(WriterRun& run, const T_Component& component);

// Job name again, 02 00 00 00, the board-size row, the origin row (the
// origin read from Edit25 and Edit26 into PanelSettings, its X at byte
// `origin_at` of the row) and the 3F row.
void WriteJukiBodyStart(OutputFile& out, WriterRun& run, const std::string& job, int origin_at);
// What follows the 3F row in the KE2050/KE2060 and KE2070 programs: the
// 17 bytes 00 00 0F 00..., 80 bytes 00, the board table and 1200 bytes 00.
void WriteJukiBoardTableSection(OutputFile& out);
