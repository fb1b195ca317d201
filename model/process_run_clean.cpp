// After the reader: the component dump, the removal of impossible parts and
// test points, the classification and the fiducials.

#include "app/board_text_log.h"
#include "app/form1.h"
#include "machines/writer_call.h"
#include "model/c_format.h"
#include "model/classify.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/process_run.h"
#include "model/text_file.h"
#include "outputs/output_common.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Every dump entry is followed by an empty line.
void DumpEntry(OutputFile& dump, const std::string& text) {
  dump.Write(text);
  dump.Write("\n\n");
}

// A board is at most 3 m wide; a centre beyond -10 mm .. 3000 mm (or not a
// number at all) is a misread part.
bool HasPossiblePosition(const T_Component& c) {
  return c.MidX < 3000.0f && c.MidY < 3000.0f && c.MidX > -10.0f && c.MidY > -10.0f;
}

void RemoveImpossiblePositions(OutputFile& dump) {
  for (auto it = ComponentList.begin(); it != ComponentList.end();) {
    if (HasPossiblePosition(*it)) {
      ++it;
      continue;
    }
    MessageBuffer = Format("Component:-  %s %s %s %.2f %.2f erased for bad XY Location", it->Designator.c_str(),
                           it->Pattern.c_str(), it->Comment.c_str(), static_cast<double>(it->MidX),
                           static_cast<double>(it->MidY));
    LogBoardText(MessageBuffer);
    it = ComponentList.erase(it);
    DumpEntry(dump, MessageBuffer);
  }
}

template <typename List, typename Test>
void EraseIf(List& list, Test test, const char* log_line) {
  for (auto it = list.begin(); it != list.end();) {
    if (!test(*it)) {
      ++it;
      continue;
    }
    if (log_line) LogLine(log_line);
    it = list.erase(it);
  }
}

void RemoveTestPoints() {
  auto test_point = [](const auto& item) {
    return StartsWith(item.Designator, "TP") || StartsWith(item.Designator, "REF");
  };
  auto fv_part = [](const auto& item) {
    return StartsWith(item.Designator, "FV") || StartsWith(item.Designator, "~FV");
  };
  EraseIf(ComponentList, test_point, "Test Point/Reference  erased");
  EraseIf(PadList, test_point, nullptr);
  EraseIf(ComponentList, fv_part, nullptr);
  EraseIf(PadList, fv_part, nullptr);
}

bool IsFiducial(const T_Component& c) {
  return c.Pattern.find("FID") != std::string::npos || c.Comment.find("FID") != std::string::npos;
}

}  // namespace

void CleanComponentList(const ProcessRun& run) {
  SplitFilePath(run.InputPath, BasePath);
  const std::string dump_path = BasePath + ".TST";
  OutputFile dump;
  // An input named like its own dump (board.TST) is never written over; the
  // run goes on without the dump.
  if (IsSameFile(dump_path, run.InputPath))
    LogLine(InputOverwriteRefusal(dump_path));
  else
    OpenOutputOrLog(dump, dump_path, OutputFile::Text);

  DumpEntry(dump, MessageBuffer);
  MessageBuffer = Format("%s\t%s\t%s\t%s\t%s\t%s\t%s", "Designator", "Pattern", "Comment", "Mid X", "Mid Y", "TB",
                         "Rotation");
  DumpEntry(dump, MessageBuffer);
  // One line per component, as "%s\t%s\t%s\t%6.2f\t%6.2f\t%s\t%6.2f" gives
  // it (a text ends at a NUL), without a format call per line: large
  // boards have hundreds of thousands of them.
  auto append_text = [](const std::string& text) {
    MessageBuffer.append(std::string_view(text.c_str()));
    MessageBuffer += '\t';
  };
  for (const T_Component& c : ComponentList) {
    MessageBuffer.clear();
    append_text(c.Designator);
    append_text(c.Pattern);
    append_text(c.Comment);
    AppendFixed(MessageBuffer, c.MidX, 6, 2);
    MessageBuffer += '\t';
    AppendFixed(MessageBuffer, c.MidY, 6, 2);
    MessageBuffer += '\t';
    append_text(c.Layer);
    AppendFixed(MessageBuffer, c.Rotation, 6, 2);
    DumpEntry(dump, MessageBuffer);
  }
  RemoveImpossiblePositions(dump);
  if (Form1->CheckBox28->Checked()) RemoveTestPoints();
  DumpEntry(dump, MessageBuffer);
  if (dump.IsOpen() && CloseOutputOrLog(dump)) NoteFileWritten(dump_path);
}

void ClassifyComponents() {
  ClassifyEachComponent(ComponentList);
}

void CollectFiducials() {
  FiducialList.clear();
  for (auto it = ComponentList.begin(); it != ComponentList.end();) {
    if (!IsFiducial(*it)) {
      ++it;
      continue;
    }
    const T_Component& f = FiducialList.emplace_back(*it);
    MessageBuffer = Format("%s  %s  %s  %6.3f  %6.3f  %.2f ", f.Designator.c_str(), f.Comment.c_str(),
                           f.Pattern.c_str(), static_cast<double>(f.MidX), static_cast<double>(f.MidY),
                           static_cast<double>(f.Rotation));
    LogBoardText(MessageBuffer);
    it = ComponentList.erase(it);
  }
  float* const positions[3][2] = {
      {&Fiducial1X, &Fiducial1Y}, {&Fiducial2X, &Fiducial2Y}, {&Fiducial3X, &Fiducial3Y}};
  int index = 0;
  for (const T_Component& f : FiducialList) {
    if (index == 3) break;
    *positions[index][0] = f.MidX;
    *positions[index][1] = f.MidY;
    ++index;
  }
}
