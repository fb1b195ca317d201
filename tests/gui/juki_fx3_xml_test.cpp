// The FX-3 program is XML: a real parser (Qt's, in this Qt-linked test
// binary) must read it whole, with the board's texts back as they were.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include "app/form1.h"
#include "machines/juki/fx3_xml_writer.h"
#include "model/globals.h"
#include "outputs/panel_settings.h"
#include "test_support.h"

namespace {

class JukiFx3XmlParseTest : public BoardTest {
 protected:
  // Parses the program; returns the texts of the elements named `name`.
  QStringList Parse(const QString& name) {
    QFile file(QString::fromStdString(ScratchFile("program.x01")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList texts;
    while (!xml.atEnd()) {
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == name)
        texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    return texts;
  }
  void Write(const std::string& boards_x) {
    Form1->ComboBox5->SetText(ScratchFile("board.PCB"));
    Form1->Edit2->SetText(ScratchFile("program.x01"));
    Form1->Edit18->SetText(boards_x);
    Form1->Edit20->SetText("3");
    WriteJukiXML(nullptr);
  }
};

TEST_F(JukiFx3XmlParseTest, EscapedTextsReadBack) {
  for (const char* designator : {"R<1>&\"x\"", "C'2"}) {
    T_Component& part = ComponentList.emplace_back();
    part.Designator = designator;
    part.Comment = "R<1>&\"x\"";
    part.Pattern = "0805";
  }
  T_Feeder& feeder = FeederList.emplace_back();
  feeder.FeederID = 1;
  for (T_Component& part : ComponentList) {
    feeder.Components.push_back(&part);
    part.Feeder = &feeder;
  }
  Write("2");
  EXPECT_EQ(Parse("Comment"), (QStringList{"R<1>&\"x\"", "R<1>&\"x\""}));
  const QStringList ids = Parse("PlaceId");
  EXPECT_EQ(ids, (QStringList{"R<1>&\"x\"", "C'2", "R<1>&\"x\"", "C'2"}));
  EXPECT_EQ(Parse("RefPos").size(), 2 + 6);  // the circuit's, the Model board's and six boards'
}

TEST_F(JukiFx3XmlParseTest, EmptyListsAndNoBoardsParse) {
  Write("0");
  EXPECT_EQ(Parse("PlaceId"), QStringList{});
  EXPECT_EQ(Parse("Allocation"), QStringList{""});
}

}  // namespace
