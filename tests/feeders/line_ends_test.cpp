// The files the feeder pages read by lines, in every line-end form a file
// can come in: each reads as its CR LF form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/form1.h"
#include "feeders/feeder_file_readers.h"
#include "feeders/grid_table_files.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

// Line ends given to a file's lines in turn.
struct LineEndForm {
  const char* name;
  std::vector<std::string> ends;
};

const LineEndForm kCrLf = {"CR LF", {"\r\n"}};
const LineEndForm kOtherForms[] = {
    {"LF", {"\n"}},
    {"CR alone", {"\r"}},
    {"CR CR LF", {"\r\r\n"}},
    {"mixed, with lone CRs", {"\n", "\r", "\r\n", "\r", "\r\r\n"}},
};

// The file with each CR LF turned into the form's next line end, inside
// double quotes as well: a quoted line break is a line end of the file too,
// and a grid cell gives it back as CR LF whatever its form. No fixture has
// an empty line, which a lone CR before it would join to its LF.
std::string WithLineEnds(const std::string& crlf_file, const LineEndForm& form) {
  std::string text;
  size_t line = 0;
  for (size_t i = 0; i < crlf_file.size(); ++i) {
    if (crlf_file.compare(i, 2, "\r\n") == 0) {
      text += form.ends[line++ % form.ends.size()];
      ++i;
      continue;
    }
    text += crlf_file[i];
  }
  return text;
}

class FeederLineEnds : public BoardTest {
 public:
  // What a read leaves: its parts or its grid's rows, then its log.
  using ReadResult = std::vector<std::string>;

  ReadResult ReadTextFeederFile(const std::string& bytes) {
    Form1->Memo1->Lines.Clear();
    ReadFeederText(bytes);
    ReadResult read;
    for (const FeederTextPart& part : FeederTextComponents) read.push_back("part " + part.Designator);
    for (const std::string& line : LogLines()) read.push_back(line);
    return read;
  }

  ReadResult LoadGridTable(const std::string& bytes) {
    Form1->Memo1->Lines.Clear();
    const std::string path = ScratchFile("table.csv");
    WriteFile(path, bytes);
    Form1->Edit23->SetText(path);
    LoadGridFromCSV(Form1->StringGrid1);
    ReadResult read;
    for (int row = 0; row < Form1->StringGrid1->RowCount(); ++row) {
      std::string cells = "row";
      for (const std::string& cell : Form1->StringGrid1->RowCells(row)) cells += " |" + cell;
      read.push_back(cells);
    }
    for (const std::string& line : LogLines()) read.push_back(line);
    return read;
  }
};

TEST_F(FeederLineEnds, EveryFormReadsAsItsCrLfForm) {
  using Reader = ReadResult (FeederLineEnds::*)(const std::string&);
  const struct {
    const char* what;
    std::string crlf_file;
    Reader read;
    size_t crlf_items;  // parts or grid rows of the CR LF form
  } files[] = {
      // "End_of_BD" opens the first block in every form, so each form reads
      // every part of the program.
      {"VIOS text feeder file", ReadFile(TestDataPath("feeders/vios122.txt")), &FeederLineEnds::ReadTextFeederFile,
       110},
      // A designator that ends its line; a ")" or "&F" alone on its line is
      // no mark, with a blank after it is one.
      {"text feeder file with its marks",
       "header line\r\n"
       "End_of_BD\r\n"
       "(pattern (patternRef U1) (refDesRef \"R5\") (pt 10 20) (rotation 90))\r\n"
       ")\r\n"
       "a b refDesRef R6\r\n"
       ") \r\n"
       "outside\r\n"
       "&F\r\n"
       "&F   1=PART\r\n"
       "x y refDesRef C7\r\n",
       &FeederLineEnds::ReadTextFeederFile, 6},
      // Every form reads the rows of the CR LF table, and a cell's line break
      // as CR LF.
      {"grid table", ReadFile(TestDataPath("grids/table.csv")), &FeederLineEnds::LoadGridTable, 6},
      {"grid table with blanks after a closing quote",
       "A,B\r\n\"x\"  ,\"q\" \r\n\"y\" ,z\r\n", &FeederLineEnds::LoadGridTable, 3},
      {"grid table with line breaks inside quotes", "A,B\r\n\"x\r\ny\",\"p\r\nq\r\nr\"\r\nu,v\r\n",
       &FeederLineEnds::LoadGridTable, 3},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.what);
    const ReadResult expected = (this->*file.read)(file.crlf_file);
    const size_t items = static_cast<size_t>(
        std::count_if(expected.begin(), expected.end(), [](const std::string& line) {
          return line.starts_with("part ") || line.starts_with("row ");
        }));
    ASSERT_EQ(items, file.crlf_items);
    for (const LineEndForm& form : kOtherForms) {
      SCOPED_TRACE(form.name);
      EXPECT_EQ((this->*file.read)(WithLineEnds(file.crlf_file, form)), expected);
    }
    EXPECT_EQ((this->*file.read)(WithLineEnds(file.crlf_file, kCrLf)), expected);
  }
}

}  // namespace
