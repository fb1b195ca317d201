/*
 * Supplies shared data and helpers for the Yamaha writer tests: a head-cycle board, reference
 * feeder parameters, lookup of a feeder by ID and a CR LF line splitter. AddHeadCycleBoard sets
 * part sizes and the big-pad flag by position in ComponentList, so the order of its AddParts
 * entries matters.
 */
#include "machines/yamaha/yamaha_test_support.h"

void YamahaWriterTest::AddHeadCycleBoard(bool big_pad) {
  AddParts({
      {"R1", "10k", "0805", 12.5f, -3.25f, 90, 1},
      {"R2", "10k", "0805", 20, 5, 0, 1},
      {"R3", "10k", "0805", -5.5f, 1234.5f, 270, 1},
      {"C1", "100nF", "0603", 1, 2, 180, 2},
      {"C2", "100nF", "0603", 3.25f, 4.5f, -90, 2},
      {"J1", "CONN", "HDR3", 0, 0, 0, 0},
      {"U1", "LM358", "SO 8", 50, 60, 90, 27},
      {"U2", "LM358", "SO 8", 55.5f, 66.75f, 0, 27},
      {"R4", "10k", "0805", 7, 8, 0, 1},
      {"C3", "100nF", "0603", 9, 10, 0, 2},
      {"C4", "100nF", "0603", 11, 12, 45, 2},
  });
  // std::advance counts from the current part, so the sizes go to R1, then C1 at index 3, then U1
  // at index 6. Reordering the list above moves these sizes and the big-pad flag to other parts.
  auto part = ComponentList.begin();
  part->SizeX = 2;
  part->SizeY = 1.25f;
  std::advance(part, 3);
  part->SizeX = 1.6f;
  part->SizeY = 0.8f;
  part->BigPad = big_pad;
  std::advance(part, 3);
  part->SizeX = 5;
  part->SizeY = 4;
  Fiducial1X = 3.5f;
  Fiducial1Y = 4.25f;
  Fiducial2X = 100;
  Fiducial2Y = 50;
  SetPanel("1", "1", "100", "80", "0", "0", "0", "0");
}

void YamahaWriterTest::SetReferenceFeederParameters() {
  T_Feeder& plain = Feeder(1);
  plain.Head = 1;
  plain.PCNT = 2;
  plain.SLV = 3;
  plain.LCNT = 4;
  plain.Height = 5;
  plain.MALI = 6;
  T_Feeder& tray = Feeder(2);
  tray.TYPE = 15;
  tray.Head = 2;
  tray.Opt = 1;
  tray.Pointfiducial = 1;
  tray.PCNT = tray.SLV = tray.LCNT = 1;
  tray.Height = 2;
  int value = 0;
  // The twelve tray fields get 1 to 12 in the listed order, so each one's value is distinct in the
  // output.
  for (int* field : {&tray.MATP, &tray.DIMX, &tray.DIMY, &tray.PITX, &tray.PITY, &tray.UPDP, &tray.PTRX, &tray.PTRY,
                     &tray.PTRZ, &tray.LCST, &tray.LCEN, &tray.DMP})
    *field = ++value;
  Feeder(3).TYPE = 4;
  Feeder(4).TYPE = 2;
}

T_Feeder& YamahaWriterTest::Feeder(int id) {
  for (auto& feeder : FeederList)
    if (feeder.FeederID == id) return feeder;
  // ADD_FAILURE marks the test failed but lets it go on, so some feeder must still be returned.
  ADD_FAILURE() << "no feeder " << id;
  return FeederList.front();
}

std::vector<std::string> YamahaWriterTest::Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    // A last line without CR LF is kept. Empty lines inside the text are kept too, while a closing
    // CR LF adds no empty line: "a\r\n\r\nb" gives "a", "" and "b".
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}
