// The SM421 job file is XML: a real parser (Qt's, in this Qt-linked test
// binary) must read it whole, for an empty board and for board texts full
// of XML's own characters.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include "app/form1.h"
#include "machines/samsung/samsung_writers.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

class SamsungSm421XmlTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Form1->ComboBox5->SetText(ScratchFile("board.PCB"));
    Form1->Edit2->SetText(ScratchFile("program.XML"));
  }
  // The REF of every POINT and the NAME of every PART, as the parser reads them.
  void Parse(QStringList& refs, QStringList& parts) {
    QFile file(QString::fromStdString(ScratchFile("program.XML")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == u"POINT") refs << xml.attributes().value("REF").toString();
      if (xml.name() == u"PART") parts << xml.attributes().value("NAME").toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
  }
};

TEST_F(SamsungSm421XmlTest, EmptyBoardParses) {
  WriteSamsungSM421XML(nullptr);
  QStringList refs, parts;
  Parse(refs, parts);
  EXPECT_TRUE(refs.isEmpty());
  EXPECT_TRUE(parts.isEmpty());
}

TEST_F(SamsungSm421XmlTest, EscapedTextsParse) {
  T_Component& part = ComponentList.emplace_back();
  part.Designator = "R\xE9" "1";
  part.Comment = "R&D <1> \"x\"";
  part.Pattern = "0805";
  T_Feeder& feeder = FeederList.emplace_back();
  feeder.FeederID = 1;
  feeder.Components.push_back(&part);
  part.Feeder = &feeder;
  BoardInfo.Date = "Tue <31>/May/2011";
  WriteSamsungSM421XML(nullptr);
  QStringList refs, parts;
  Parse(refs, parts);
  EXPECT_EQ(refs, QStringList{QString::fromUtf8("R\xC3\xA9" "1")});
  EXPECT_EQ(parts, QStringList{"R&D<1>\"x\""});
}

}  // namespace
