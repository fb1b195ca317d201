/*
 * Runs the Juki KE2000-family writers for models 2010 to 2060 and checks the programs against hex
 * goldens, the model row, the header offsets, the placement fields, the designator list and the
 * count slots. Each test fills the board globals and calls Write with a model string. The model
 * string picks the writer function and sets the row at byte 32. Test cases are named by model
 * string, and the two families are split by its third character.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "juki_test_support.h"
#include "machines/hex_golden.h"
#include "machines/juki/juki_writers.h"

namespace {

using testing::ElementsAre;

using ModelWriter = void (*)(TStringGrid*, const std::string&);

class JukiKE2000Test : public JukiWriterTest {
 protected:
  // Clearing the memo makes LogLines hold only this run's lines; the model string is passed on to
  // the writer.
  std::string Write(ModelWriter writer, const std::string& model) {
    Form1->Memo1->Lines.Clear();
    writer(nullptr, model);
    return Output("program.POS");
  }
  // Only "2040" goes to WriteJukiKE2040; every other model string goes to WriteJukiKE2000.
  std::string Write(const std::string& model) {
    return Write(model == "2040" ? WriteJukiKE2040 : WriteJukiKE2000, model);
  }
};

TEST_F(JukiKE2000Test, ReferenceBoardFiles) {
  AddJukiReferenceBoard();
  const std::pair<const char*, const char*> files[] = {
      {"2010", "ke2010.E41"}, {"2040", "ke2040.E44"}, {"2050", "ke2050.E45"}};
  for (const auto& [model, golden] : files) {
    SCOPED_TRACE(model);
    const std::string program = Write(model);
    EXPECT_TRUE(SameBytes(program, ReadHexGolden(TestDataPath(std::string("machines/juki/reference/") + golden))));
    // Each placed designator twice: whole while placing, cut for the list.
    const std::string progress = std::string("Writing Juki ") + model + " series  in progress...";
    EXPECT_THAT(LogLines(), ElementsAre(progress, "R1", "R2", "C1", "R1", "R2", "C1"));
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), progress);
  }
}

// The models of a family differ only in the model code row.
TEST_F(JukiKE2000Test, ModelRowOfEveryModel) {
  AddJukiReferenceBoard();
  const std::string family_a = Write("2010");
  const std::string family_b = Write("2050");
  const std::pair<const char*, const char*> rows[] = {
      {"2010", "0B 7B 32 30 31"}, {"2020", "0C 7B 32 30 31"}, {"2030", "0D 7B 32 30 31"},
      {"2040", "0E 7B 32 30 31"}, {"2050", "20 50 31 30 30"}, {"2060", "21 50 31 30 30"},
  };
  for (const auto& [model, row] : rows) {
    SCOPED_TRACE(model);
    const std::string program = Write(model);
    EXPECT_EQ(HexBytes(program, 32, 5), row);
    // A third character of '5' or '6' picks the 2050 file; every other model is compared with the
    // 2010 file, including 2040, which has its own writer.
    const std::string& family = model[2] == '5' || model[2] == '6' ? family_b : family_a;
    EXPECT_EQ(program.substr(0, 32), family.substr(0, 32));
    // Byte 32 is the only byte left out of the comparison.
    EXPECT_TRUE(SameBytes(program.substr(33), family.substr(33)));
  }
}

// The format's own example: two placed parts on one feeder.
TEST_F(JukiKE2000Test, OffsetsOfTwoPartsOnOneFeeder) {
  // Two placements on feeder 1, at (1, 1) and (2, 2).
  AddParts({{"R1", "10k", "0805", 1, 1, 0, 1}, {"R2", "10k", "0805", 2, 2, 0, 1}});
  struct Case {
    const char* model;
    size_t length;
    std::vector<std::pair<size_t, uint32_t>> values;  // 3-byte values at header offsets
  };
  // Worked lengths: 28204 + 3702 + 2 * 115 + 614 = 32750 for 2010, and 11872 + 2964 + 2 * 108 +
  // 744 = 15796 for 2050.
  const Case cases[] = {
      {"2010", 32750, {{102, 28410}, {134, 29024}, {214, 30298}, {230, 32725}}},
      {"2050", 15796, {{102, 12064}, {134, 12808}, {214, 13344}, {230, 15771}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    const std::string program = Write(c.model);
    EXPECT_EQ(program.size(), c.length);
    // The mask keeps the three low bytes, because these slots are three bytes wide.
    for (const auto& [at, value] : c.values) EXPECT_EQ(ReadLE32(program, at) & 0xFFFFFF, value) << at;
    // 96: the count, then the feeder records' offset as a whole word.
    EXPECT_EQ(program[98], 2);
    // Read as a whole word it still equals the 3-byte value, so the fourth byte is zero.
    EXPECT_EQ(ReadLE32(program, 102), c.values[0].second);
    // The value at 230 plus one is where the list starts, and two 12-byte entries end the file:
    // 32725 + 1 + 24 = 32750.
    EXPECT_EQ(program.size(), (ReadLE32(program, 230) & 0xFFFFFF) + 1 + 2 * 12);
  }
}

// A through-hole part with a feeder and a not-fitted one count in no offset:
// each offset of the header points at its section.
TEST_F(JukiKE2000Test, OffsetsPointAtTheirSections) {
  AddJukiReferenceBoard();
  for (const char* model : {"2010", "2050"}) {
    SCOPED_TRACE(model);
    const std::string program = Write(model);
    const uint32_t feeders = ReadLE32(program, 102);
    const uint32_t trailer = ReadLE32(program, 134) & 0xFFFFFF;
    const uint32_t list = (ReadLE32(program, 230) & 0xFFFFFF) + 1;
    // The feeder section opens with the name "10k", and the list opens with "R1".
    EXPECT_EQ(program.substr(feeders, 4), std::string("10k\0", 4));
    EXPECT_EQ(program.substr(list, 3), std::string("R1\0", 3));
    EXPECT_EQ(program.size(), list + 3 * 12);
    // Four feeder records lie between these two offsets, at 614 bytes each for 2010 and 744 each
    // for 2050.
    EXPECT_EQ(trailer - feeders, 4u * (model[2] == '1' ? 614 : 744));
  }
}

// Angle codes, designators in the field and the list, and lengths cut
// toward zero, in both families.
TEST_F(JukiKE2000Test, PlacementFieldsAndDesignatorList) {
  AddParts({
      {"R1", "1k", "0603", 0.7f, 12.5f, 90.9f, 1},
      {"R12345", "1k", "0603", 0, 0, 359.9f, 1},
      {"U123456", "1k", "0603", 0, 0, -90, 1},
      {"CONN12345", "1k", "0603", 0, 0, 0, 1},
      {"R 7\t8", "1k", "0603", 0, 0, 0, 1},
      {"ABCDEFGHIJKLMN", "1k", "0603", 0, 0, 0, 1},
  });
  const char* const fields[] = {"52 31 00 00 00 00 02 00", "52 31 32 33 34 35 00 00", "55 31 32 33 34 35 36 00",
                                "43 4F 4E 4E 31 32 33 34", "52 37 38 00 00 00 02 00", "41 42 43 44 45 46 47 48"};
  const char* const angles[] = {"20 1C", "80 14", "E0 E4", "00 00", "00 00", "00 00"};
  const char* const entries[] = {"R1", "R12345", "U123456", "CONN12345", "R78", "ABCDEFGHIJKL"};
  // Records start after a 28204-byte header, 103 bytes apart, for 2010, and after 11872 bytes, 96
  // apart, for 2050.
  for (const auto& [model, header, record] : {std::tuple{"2010", 28204, 103}, std::tuple{"2050", 11872, 96}}) {
    SCOPED_TRACE(model);
    const std::string program = Write(model);
    // The list fills the last 6 * 12 bytes of the file.
    const size_t list = program.size() - 6 * 12;
    for (size_t i = 0; i < 6; ++i) {
      const size_t at = static_cast<size_t>(header + record * static_cast<int>(i));
      EXPECT_EQ(HexBytes(program, at, 8), fields[i]);
      EXPECT_EQ(HexBytes(program, at + 16, 2), angles[i]);
      // Each entry is cut to 12 and padded with zeros; "R 7\t8" loses its blank and tab and
      // becomes R78.
      EXPECT_EQ(program.substr(list + 12 * i, 12), entries[i] + std::string(12 - strlen(entries[i]), '\0'));
    }
    // Bytes 8 to 15 of the first record come from R1's x of 0.7 and y of 12.5.
    EXPECT_EQ(HexBytes(program, static_cast<size_t>(header) + 8, 8), "57 1B 00 00 48 E8 01 00");
    // The progress line differs per model, so it is matched by _.
    EXPECT_THAT(LogLines(), ElementsAre(testing::_, "R1", "R12345", "U123456", "CONN12345", "R78", "ABCDEFGHIJKLMN",
                                        "R1", "R12345", "U123456", "CONN12345", "R78", "ABCDEFGHIJKL"));
  }
}

// Family B counts its placements in one byte: the 256th is 00.
TEST_F(JukiKE2000Test, PlacementCounterWraps) {
  // 257 placements on one 2050 program: byte 23 counts 1 to 255, is 0 at the 256th and 1 again at
  // the 257th.
  AddManyParts(257, 1);
  const std::string program = Write("2050");
  EXPECT_EQ(static_cast<uint8_t>(program[11872 + 96 * 0 + 23]), 1);
  EXPECT_EQ(static_cast<uint8_t>(program[11872 + 96 * 254 + 23]), 255);
  EXPECT_EQ(static_cast<uint8_t>(program[11872 + 96 * 255 + 23]), 0);
  EXPECT_EQ(static_cast<uint8_t>(program[11872 + 96 * 256 + 23]), 1);
}

// 107 feeders: 614 x 107 = 65698 does not fit the KE2010's two bytes (one
// warning) and fits the KE2040's three.
TEST_F(JukiKE2000Test, WideCountSlotsOfTheKE2040) {
  AddManyParts(107, 107);
  const std::string ke2010 = Write("2010");
  // 65698 is 65536 + 162, so two bytes keep A2 00; the KE2040 writes the third byte as well.
  EXPECT_EQ(HexBytes(ke2010, 572, 4), "A2 00 00 00");
  EXPECT_THAT(LogLines(), testing::Contains("warning: the header value 614 × F is 65698, too large for its 2-byte "
                                            "field: only its low bytes are written"));
  const std::string ke2040 = Write("2040");
  EXPECT_EQ(HexBytes(ke2040, 572, 4), "A2 00 01 00");
  // The wider slot means the KE2040 logs no warning at all.
  for (const auto& line : LogLines()) EXPECT_EQ(line.rfind("warning: ", 0), std::string::npos);
  // Apart from the model row and the five wider slots, the files agree.
  std::string same = ke2040;
  same[32] = ke2010[32];
  // Copying the model byte and the five wide slots from the KE2010 file should make the two files
  // equal.
  for (size_t at : {242, 560, 572, 752, 760}) same.replace(at, 4, ke2010, at, 4);
  EXPECT_TRUE(SameBytes(same, ke2010));
}

TEST_F(JukiKE2000Test, FeederNamesFollowCheckBox21AndIndexIsFeederMinusOne) {
  // One part with value "100 n" and footprint "06 03" on feeder 5, whose Used of 300 does not fit
  // one byte.
  AddParts({{"C1", "100 n", "06 03", 0, 0, 0, 5}});
  FeederList.front().Used = 300;
  Form1->CheckBox21->SetChecked(true);
  const std::string program = Write("2010");
  // The feeder record comes after the single 103-byte placement record.
  const size_t feeder = 28204 + 103;
  // With CheckBox21 on, the name joins value and footprint without blanks, padded to 14 bytes; at
  // +47 the value stands alone.
  EXPECT_EQ(program.substr(feeder, 14), std::string("100n[0603]\0\0\0\0", 14));
  EXPECT_EQ(program.substr(feeder + 47, 6), std::string("100n\0\0", 6));
  // 300 is 256 + 44, so only 2C is kept; the 04 is feeder 5 minus one, as is the byte at header
  // offset 31.
  EXPECT_EQ(HexBytes(program, feeder + 110, 3), "2C 00 04");
  EXPECT_EQ(static_cast<uint8_t>(program[28204 + 31]), 4);
  EXPECT_THAT(LogLines(), testing::Contains("warning: feeder 5's Used is 300, too large for its 1-byte field: only "
                                            "its low bytes are written"));
}

TEST_F(JukiKE2000Test, UnopenableProgramWritesNothing) {
  AddJukiReferenceBoard();
  Form1->Edit2->SetText(ScratchFile("missing/program.E41"));
  WriteJukiKE2000(nullptr, "2010");
  ASSERT_EQ(LogLines().size(), 1u);
  // The only log line starts with "cannot open file " and the path.
  EXPECT_EQ(LogLines()[0].rfind("cannot open file " + ScratchFile("missing/program.E41"), 0), 0u);
}

}  // namespace
