// The VGOS program is XML: a real parser (Qt's, in this Qt-linked test
// binary) must read it whole, with the board's texts back as they were.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include "app/form1.h"
#include "machines/yamaha/yamaha_writers.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

class YamahaVgosXmlTest : public BoardTest {};

// The board's texts carry XML markup characters (<, >, &, a double quote) and a lone 0xB5 byte, so
// this passes only when the writer escapes them and the parser reads the whole file without an
// error.
TEST_F(YamahaVgosXmlTest, ParsesWithEscapedTexts) {
  const std::string path = ScratchFile("program.ygx");
  Form1->ComboBox5->SetText(ScratchFile("board.PCB"));
  Form1->Edit2->SetText(path);
  BoardInfo.Date = "Tue <31>/May/2011";
  BoardInfo.Time = "02:01:23";
  T_Component& part = ComponentList.emplace_back();
  part.Designator = "R&1";
  // The expected PartsName is "10\"uF" followed by the UTF-8 bytes C2 B5, so the space is dropped
  // and the single 0xB5 byte comes back as one UTF-8 character.
  part.Comment = "10\"uF \xB5";
  part.Pattern = "0805";
  part.MidX = 12.5f;
  T_Feeder& feeder = FeederList.emplace_back();
  feeder.FeederID = 1;
  feeder.Components.push_back(&part);
  part.Feeder = &feeder;

  WriteYamahaVGOS(nullptr);

  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QStringList designators, part_names;
  QString date;
  int tokens = 0;
  while (!xml.atEnd()) {
    // Only start elements are inspected, since attributes are read from them.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto attributes = xml.attributes();
    // Mount's Comment attribute is expected to hold the designator, and trimmed() drops any
    // padding the writer puts around it.
    if (xml.name() == u"Mount") designators << attributes.value("Comment").toString().trimmed();
    if (xml.name() == u"Part_001") part_names << attributes.value("PartsName").toString();
    if (xml.name() == u"LastEditing") date = attributes.value("Date").toString();
    if (xml.name() == u"Tok") ++tokens;
  }
  // atEnd() also turns true on a parse error, so the loop stops early on malformed XML without
  // failing; only this check catches that.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
  EXPECT_EQ(designators, QStringList{"R&1"});
  EXPECT_EQ(part_names, QStringList{QString::fromUtf8("10\"uF\xC2\xB5")});
  EXPECT_EQ(date, "Tue <31>/May/2011");
  // The count of Tok elements shows the parser reached the file's end, not just the first entries.
  EXPECT_EQ(tokens, 4784);
}

}  // namespace
