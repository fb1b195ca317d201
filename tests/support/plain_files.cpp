/*
 * Builds sheet and position texts of ordinary parts up to a requested size. Both generators cycle
 * through kParts, take the next designator for each part's letters from a Designators counter, and
 * add one formatted part at a time until the size is reached. The sheet also gets a fixed head and
 * an end line.
 */
#include "plain_files.h"

#include <map>

#include "model/c_format.h"

namespace {

// The parts of an ordinary board, taken in turn: a few dozen values over a
// score of footprints, with the symbol names of a sheet's libraries.
struct PlainPart {
  const char* letters;
  const char* symbol;
  const char* value;
  const char* footprint;
};

const PlainPart kParts[] = {
    {"R", "R", "10k", "Resistor_SMD:R_0402_1005Metric"},
    {"R", "R", "4k7", "Resistor_SMD:R_0402_1005Metric"},
    {"R", "R", "100R", "Resistor_SMD:R_0402_1005Metric"},
    {"R", "R", "1k", "Resistor_SMD:R_0603_1608Metric"},
    {"R", "R", "22R", "Resistor_SMD:R_0603_1608Metric"},
    {"R", "R", "49.9R 1%", "Resistor_SMD:R_0603_1608Metric"},
    {"R", "R", "0R", "Resistor_SMD:R_0805_2012Metric"},
    {"R", "R", "2k2", "Resistor_SMD:R_0805_2012Metric"},
    {"C", "C", "100nF", "Capacitor_SMD:C_0402_1005Metric"},
    {"C", "C", "1uF", "Capacitor_SMD:C_0402_1005Metric"},
    {"C", "C", "22pF", "Capacitor_SMD:C_0402_1005Metric"},
    {"C", "C", "4.7uF 10V", "Capacitor_SMD:C_0603_1608Metric"},
    {"C", "C", "10uF 16V", "Capacitor_SMD:C_0805_2012Metric"},
    {"C", "C_Polarized", "220uF 25V", "Capacitor_SMD:CP_Elec_8x10"},
    {"L", "L", "10uH", "Inductor_SMD:L_1210_3225Metric"},
    {"FB", "Ferrite_Bead", "600R@100MHz", "Inductor_SMD:L_0603_1608Metric"},
    {"D", "LED", "LED green", "LED_SMD:LED_0603_1608Metric"},
    {"D", "LED", "LED red", "LED_SMD:LED_0603_1608Metric"},
    {"D", "BAT54S", "BAT54S", "Package_TO_SOT_SMD:SOT-23"},
    {"D", "SS34", "SS34", "Diode_SMD:D_SMA"},
    {"Q", "2N7002", "2N7002", "Package_TO_SOT_SMD:SOT-23"},
    {"Q", "AO3401A", "AO3401A", "Package_TO_SOT_SMD:SOT-23"},
    {"U", "LM358", "LM358", "Package_SO:SOIC-8_3.9x4.9mm_P1.27mm"},
    {"U", "AMS1117-3.3", "AMS1117-3.3", "Package_TO_SOT_SMD:SOT-223-3_TabPin2"},
    {"U", "STM32F103C8Tx", "STM32F103C8Tx", "Package_QFP:LQFP-48_7x7mm_P0.5mm"},
    {"U", "CH340G", "CH340G", "Package_SO:SOIC-16_3.9x9.9mm_P1.27mm"},
    {"U", "24LC256", "24LC256", "Package_SO:SOIC-8_3.9x4.9mm_P1.27mm"},
    {"Y", "Crystal", "8MHz", "Crystal:Crystal_SMD_3225-4Pin_3.2x2.5mm"},
    {"J", "USB_B_Micro", "USB_B_Micro", "Connector_USB:USB_Micro-B_Molex-105017-0001"},
    {"J", "Conn_01x04", "Conn_01x04", "Connector_PinHeader_2.54mm:PinHeader_1x04_P2.54mm_Vertical"},
    {"J", "Conn_02x05_Odd_Even", "SWD", "Connector_PinHeader_1.27mm:PinHeader_2x05_P1.27mm_Vertical"},
    {"SW", "SW_Push", "SW_Push", "Button_Switch_SMD:SW_SPST_TL3342"},
    {"F", "Polyfuse", "500mA", "Fuse:Fuse_1206_3216Metric"},
    {"TP", "TestPoint", "TestPoint", "TestPoint:TestPoint_Pad_D1.0mm"},
    {"FID", "Fiducial", "Fiducial", "Fiducial:Fiducial_1mm_Mask2mm"},
    {"H", "MountingHole", "MountingHole", "MountingHole:MountingHole_3.2mm_M3"},
};
// The number of table entries, used as the modulus that cycles through it.
constexpr size_t kPartCount = sizeof kParts / sizeof kParts[0];

// Designators numbered per letters, as an annotated sheet has them.
class Designators {
 public:
  // Each prefix starts at 0 in the map, so the parts come out as R1, R2, … and C1, C2, …
  // independently.
  std::string Next(const char* letters) { return letters + std::to_string(++numbers_[letters]); }

 private:
  std::map<std::string, int> numbers_;
};

// The footprint's name without its library, as a position file gives it.
std::string FootprintName(const char* footprint) {
  const std::string name = footprint;
  // With no ':', npos + 1 wraps to 0 and the whole text is kept; "Resistor_SMD:R_0402_1005Metric"
  // gives "R_0402_1005Metric".
  return name.substr(name.find(':') + 1);
}

const char kSheetHead[] =
    "EESchema Schematic File Version 2\nLIBS:power\nLIBS:device\nLIBS:conn\nLIBS:plain-cache\nEELAYER 25 0\n"
    "EELAYER END\n$Descr User 17000 11000\n"
    "encoding utf-8\nSheet 1 1\nTitle \"Plain board\"\nDate \"2024-03-18\"\nRev \"A\"\nComp \"\"\n"
    "Comment1 \"\"\nComment2 \"\"\nComment3 \"\"\nComment4 \"\"\n$EndDescr\n";

std::string SheetPart(const PlainPart& part, const std::string& designator, int number) {
  // Parts lie in rows of 40, 250 apart across and 300 apart down: number 41 sits at x 1250, y
  // 1300.
  const int x = 1000 + (number % 40) * 250, y = 1000 + (number / 40) * 300;
  // The unit line takes a distinct eight-digit hex value from the number. Fields 0 to 3 hold the
  // designator, value, footprint and "~"; fields 2 and 3 carry flags 0001 where 0 and 1 carry
  // 0000.
  return Format("$Comp\nL %s %s\nU 1 1 %08X\nP %d %d\n", part.symbol, designator.c_str(), 0x5A550000 + number, x, y) +
         Format("F 0 \"%s\" H %d %d 50  0000 L CNN\n", designator.c_str(), x + 70, y + 46) +
         Format("F 1 \"%s\" H %d %d 50  0000 L CNN\n", part.value, x + 70, y - 45) +
         Format("F 2 \"%s\" V %d %d 50  0001 C CNN\n", part.footprint, x - 70, y) +
         Format("F 3 \"~\" H %d %d 50  0001 C CNN\n\t1    %d %d\n\t1    0    0    -1  \n$EndComp\n", x, y, x, y);
}

}  // namespace

std::string PositionCsvRow(const std::string& designator, const std::string& footprint, double x, double y,
                           const char* layer, int rotation, const std::string& comment) {
  // The Mid, Ref and Pad columns all take the same x and y, to three decimals; each row ends in
  // CRLF, like the header.
  return Format("\"%s\",\"%s\",\"%.3fmm\",\"%.3fmm\",\"%.3fmm\",\"%.3fmm\",\"%.3fmm\",\"%.3fmm\",\"%s\",\"%d\",\"%s\"\r\n",
                designator.c_str(), footprint.c_str(), x, y, x, y, x, y, layer, rotation, comment.c_str());
}

std::string PlainEeschemaSheet(size_t bytes) {
  const std::string tail = "$EndSCHEMATC\n";
  std::string sheet = kSheetHead;
  Designators designators;
  // Parts are added while sheet plus tail is shorter than bytes, so the result overshoots by less
  // than one part. A size at or below head plus tail gives no parts at all.
  for (int i = 0; sheet.size() + tail.size() < bytes; ++i) {
    const PlainPart& part = kParts[i % kPartCount];
    sheet += SheetPart(part, designators.Next(part.letters), i);
  }
  return sheet + tail;
}

std::string PlainPositionCsv(size_t bytes) {
  std::string list = kPositionCsvHeader;
  Designators designators;
  // Rows are added until the list is at least bytes long. Each y line holds 300 parts, 2.5 mm
  // apart; when i is a multiple of 4 the part is on the bottom with rotation 0, otherwise on top
  // at 90, 180 or 270: i 301 gives x 2.5, y 2.5, top, 90.
  for (int i = 0; list.size() < bytes; ++i) {
    const PlainPart& part = kParts[i % kPartCount];
    list += PositionCsvRow(designators.Next(part.letters), FootprintName(part.footprint), (i % 300) * 2.5,
                           (i / 300) * 2.5, i % 4 ? "top" : "bottom", (i % 4) * 90, part.value);
  }
  return list;
}
