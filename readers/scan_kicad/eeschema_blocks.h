// Blocks of an EESchema sheet as the reader holds them: the "$Comp" block
// being read, the blocks a sheet placed again keeps, the parts placed under
// each designator, and the line handlers of every block.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "model/keyed_hash.h"
#include "model/records.h"
#include "readers/scan_kicad/eeschema_unit_joins.h"

class OutputFile;

namespace kicad {

// A "$Comp" block: the reference of its "L" line decides whether it is a
// part ("#PWR01" is a power symbol); its designator, value and footprint
// (fields 0, 1 and 2); its unit number and time stamp ("U" line), so that a
// part drawn in several units gives one component and each placing of its
// sheet finds its own "AR" line; and those lines as written, each ended by
// a line feed. An "AR" line names the designator and unit of the part at
// the placing whose sheet time stamps, followed by the part's own, make
// its path.
struct SchematicBlock {
  std::string reference, designator, value, footprint, stamp;
  int unit = 1;
  std::string instance_lines;
  size_t instance_count = 0;
  int line = 0;  // the line that ends it
  // For a block of many AR lines kept for later placings, where the first
  // line of each path begins: each placing looks its own up instead of
  // walking them.
  KeyedTextMap<size_t> instance_of_path = {};
};
// The block being read.
inline SchematicBlock CurrentBlock;
// Sheet block being read: its time stamp ("U" line), and whether its "F1"
// line has queued the sheet.
inline std::string CurrentSheetStamp;
inline bool SheetBlockQueued = false;
// The blocks of each sub-sheet file that the run places again, by the
// run's file number, for its later placings.
inline std::vector<std::vector<SchematicBlock>> SchematicSheetBlocks;
// The parts placed from the schematic, by designator. Designators are the
// file's own: they hash under the process's secret, so that no sheet can
// choose designators that share one bucket.
using SchematicPartsByDesignator = KeyedTextMap<DesignatorParts>;
inline SchematicPartsByDesignator SchematicDesignators;
// Keeps what is known of the designators in components (the parts of the
// sheets read before in this run) and forgets the rest, and every part
// whose component is not in components.
void KeepSchematicDesignatorsOf(const std::list<T_Component>& components);

}  // namespace kicad

// Clears the block registers at "$Comp": nothing of the block before
// reaches the next.
void StartSchematicComponent();
void ReadSchematicComponentLine(OutputFile& trace, std::string_view line);
// Places the block read at its sheet's placing, and keeps it when the run
// places the sheet again.
void FinishSchematicComponent(OutputFile& trace, const std::string& name);
// Places a block at the placing of its sheet whose time stamps make
// `placing` ("/" for the top sheet; see SheetPlacing::StampPath).
void PlaceSchematicBlock(const kicad::SchematicBlock& block, std::string_view placing);
void StartSchematicSheet();
void ReadSchematicSheetLine(OutputFile& trace, std::string_view line);
// The path of the sheet file an "F1" line names.
std::string SchematicSubSheetPath(std::string name);
void ReadSchematicDescrLine(OutputFile& trace, std::string_view line);
void ReadSchematicTextLine(OutputFile& trace, std::string_view line);
void ReadSchematicWireLine(OutputFile& trace, std::string_view line);
void ReadSchematicBitmapLine(OutputFile& trace, std::string_view line);
void ReadSchematicDataLine(OutputFile& trace, std::string_view line);
