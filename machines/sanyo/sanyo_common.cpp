/*
 * Builds the texts that the Sanyo TCM and HSP writers share. The job line is the job name followed
 * by a constant tail of program fields. Every board text passes through run.BoardText and then
 * run.FieldSafe with "," as the character to replace by "_", so a part or designator text cannot
 * split a comma-separated row. The feeder-name and position-name helpers only choose the source
 * text and whether blanks are removed before that step.
 */
#include "machines/sanyo/sanyo_common.h"

#include "machines/writer_frame.h"
#include "outputs/field_routines.h"

std::string SanyoJobLine(const std::string& job) {
  return job + ",20110317,010,CE,00,000,061,0000,0245,0002,0,4101,0,-,0";
}

std::string SanyoFieldText(WriterRun& run, const std::string& text, const T_Component& part) {
  return run.FieldSafe(run.BoardText(text, part.Designator), ",", '_', part.Designator);
}

std::string SanyoFeederPartName(WriterRun& run, const T_Component& first, bool without_blanks) {
  const std::string name = PartNameText(first);
  return SanyoFieldText(run, without_blanks ? RemoveBlanks(name) : name, first);
}

std::string SanyoPositionName(WriterRun& run, const T_Component& c) {
  return SanyoFieldText(run, RemoveBlanks(DesignatorText(c, /*honours_extended=*/true)), c);
}
