// The records of a CADIF file that make up the board: components, parts,
// packages and areas (the board outline). Each record is gathered to its
// closing bracket, however many lines it takes, and read keyword by
// keyword; a word that is no keyword is passed over.
#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_cadstar/cadif_read.h"

namespace cadstar {

namespace {

void Skip(WordCursor& words, int count) {
  while (count-- > 0) words.Next();
}

// Package and area records name the part registers again, for each record:
// long ones are shown short.
void TracePartRegisters(CadifRead& read) {
  const std::string text = Format("PART %s %s  ", RepeatedText(read.CurrentPartName).c_str(),
                                  RepeatedText(read.CurrentComment).c_str());
  LogBoardText(text);
  TraceLine(read.Trace, text);
}

T_Component NewCadifComponent(CadifRead& read, const std::string& package, const std::string& designator) {
  T_Component c;
  c.Designator = designator;
  c.Pattern = c.Comment = "blank";
  c.PackageRef = package;
  c.PadSizeX = c.PadSizeY = 2.0f;
  c.Layer = "TOP";
  c.is_top = true;
  c.ID = read.CurrentComponentNumber++;
  return c;
}

// The points of a shape: the "pt" words that follow it, one after another.
std::vector<OutlineStep> ShapePoints(WordCursor& words) {
  while (!words.AtEnd() && words.Peek() != "pt") words.Next();
  std::vector<OutlineStep> points;
  while (words.Peek() == "pt") {
    words.Next();
    OutlineStep point;
    point.end.x = LengthMm(words.Next());
    point.end.y = LengthMm(words.Next());
    points.push_back(point);
  }
  return points;
}

}  // namespace

void ReadCadifComponentRecord(CadifRead& read, const std::string& line) {
  WordCursor words(WholeRecord(read.Lines, line, "component", read.RecordCutOff));
  T_Component* c = nullptr;
  std::string designator;
  while (!words.AtEnd()) {
    const std::string word = words.Next();
    if (word == "component") {
      const std::string id = words.Next();
      words.Next();
      designator = DesignatorText(words.Next());
      // A component whose name is empty or blanks is no part to place: it
      // was placed under that name.
      if (designator.empty()) {
        LogComponentWithoutDesignator(read.Lines.LineNumber(), id);
        return;
      }
      ComponentList.push_back(NewCadifComponent(read, id, designator));
      c = &ComponentList.back();
    } else if (!c) {
      continue;  // nothing to complete before the component keyword
    } else if (word == "side") {
      if (words.Next() == "Bottom") c->Layer = "BOTTOM", c->is_top = false;
    } else if (word == "compDefn") {
      words.Next();
      c->PartRef = words.Next();
      words.Next();
      c->PackageRef = words.Next();
      LogBoardText(Format("COMPONENT %s %s  ", c->PartRef.c_str(), designator.c_str()));
    } else if (word == "position") {
      words.Next();
      const float x = LengthMm(words.Next());
      const float y = LengthMm(words.Next());
      c->MidX = c->PadX = c->MinX = c->MaxX = c->RefX = x;
      c->MidY = c->PadY = c->MinY = c->MaxY = c->RefY = y;
    } else if (word == "orientation") {
      c->Rotation = DegreesInTurn(TextToDouble(words.Next()));
    } else if (word == "box") {
      Skip(words, 6);
    } else if (word == "partTerm") {
      Skip(words, 3);
    }
  }
}

void ReadCadifPartRecord(CadifRead& read, const std::string& line) {
  WordCursor words(WholeRecord(read.Lines, line, "part", read.RecordCutOff));
  while (!words.AtEnd()) {
    const std::string word = words.Next();
    if (word == "part") {
      read.CurrentPartName = words.Next();
      words.Next();
      read.CurrentComment = Unquoted(words.Next());
    } else if (word == "packRef") {
      T_Part part;
      part.PartName = read.CurrentPartName;
      part.Description = read.CurrentComment;
      part.PackageName = words.Next();
      LogBoardText(Format("PART %s %s %s ", part.PackageName.c_str(), part.PartName.c_str(), part.Description.c_str()));
      read.PartList.push_back(part);
      return;
    } else if (word == "partTerm") {
      return;  // a part without its package reference is no part
    } else if (word == "detailName") {
      words.Next();
    }
  }
}

// A package's lead form is the whole text of its record, brackets removed:
// it is made once for the record and given once, to the package the first
// "leadForm" word follows, however many such words the record holds.
void ReadCadifPackageRecord(CadifRead& read, const std::string& line) {
  const std::string record = WholeRecord(read.Lines, line, "package", read.RecordCutOff);
  WordCursor words(record);
  bool lead_form_taken = false;
  while (!words.AtEnd()) {
    const std::string word = words.Next();
    if (word == "package") {
      T_Package package;
      package.PackageName = words.Next();
      words.Next();
      package.PatternName = Unquoted(words.Next());
      LogBoardText(Format("PACKAGE %s %s  ", package.PackageName.c_str(), package.PatternName.c_str()));
      read.PackageList.push_back(package);
    } else if (word == "packDesc") {
      Skip(words, 2);
    } else if (word == "leadForm" && !lead_form_taken && !read.PackageList.empty()) {
      lead_form_taken = true;
      read.PackageList.back().LeadForm = RemoveBrackets(record);
    } else if (word == "detailName") {
      TracePartRegisters(read);
      return;
    }
  }
}

// An area's shape is a point list: the board outline, or a keep-out region
// that widens the outline's extent like the outline itself.
void ReadCadifAreaLine(CadifRead& read, const std::string& line) {
  WordCursor words(WholeRecord(read.Lines, line, "area", read.RecordCutOff));
  read.ReaderState = kCadifIdle;  // the whole area is read here
  while (!words.AtEnd()) {
    const std::string word = words.Next();
    if (word == "area") {
      Skip(words, 2);
      LogBoardText(Format("Board Outline %s ", Unquoted(words.Next()).c_str()));
    } else if (IsOneOf(word, {"areaType", "areaSide", "areaWeight"})) {
      words.Next();
    } else if (word == "detailName") {
      TracePartRegisters(read);
      return;
    } else if (word == "shape") {
      LogLine("Found Outline");
      TraceLine(read.Trace, "Found Outline");
      const std::vector<OutlineStep> points = ShapePoints(words);
      if (!points.empty()) LogLine("Board Outline list");
      AppendOutline(read.Extent, points);
    }
  }
}

}  // namespace cadstar
