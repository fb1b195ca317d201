/*
 * Tests SplitFilePath, which splits a path into the globals PathDrive, PathDir, PathName and
 * PathExt, writes the path less its extension to its second argument and returns 0. It also sets
 * MessageBuffer from the last part it found: the extension if there is one, else the name, the
 * folder or the drive.
 */
#include "model/path_split.h"

#include <gtest/gtest.h>

#include "model/globals.h"
#include "test_support.h"

namespace {
// The expected result of splitting one path: base is the path less its extension, and message is
// the text MessageBuffer must hold afterwards.
struct PathCase {
  const char* path;
  const char* drive;
  const char* dir;
  const char* name;
  const char* ext;
  const char* base;
  const char* message;
};

class SplitFilePathTest : public BoardTest {};
}  // namespace

TEST_F(SplitFilePathTest, SplitsWindowsAndLinuxPaths) {
  const PathCase cases[] = {
      {"C:\\Boards\\demo.PCB", "C:", "\\Boards\\", "demo", ".PCB", "C:\\Boards\\demo", "extension: .PCB"},
      {"/home/u/demo.PCB", "", "/home/u/", "demo", ".PCB", "/home/u/demo", "extension: .PCB"},
      {"C:\\Boards\\demo", "C:", "\\Boards\\", "demo", "", "C:\\Boards\\demo", "file: demo"},
      // A dot in a folder name does not start an extension.
      {"C:\\Old.Boards\\board", "C:", "\\Old.Boards\\", "board", "", "C:\\Old.Boards\\board", "file: board"},
      {"/home/u.v/board", "", "/home/u.v/", "board", "", "/home/u.v/board", "file: board"},
      {"demo.brd", "", "", "demo", ".brd", "demo", "extension: .brd"},
      {"a.b.kicad_pcb", "", "", "a.b", ".kicad_pcb", "a.b", "extension: .kicad_pcb"},
      {"C:/mixed\\seps/x.csv", "C:", "/mixed\\seps/", "x", ".csv", "C:/mixed\\seps/x", "extension: .csv"},
      {"C:\\Boards\\", "C:", "\\Boards\\", "", "", "C:\\Boards\\", "directory: \\Boards\\"},
      {"D:", "D:", "", "", "", "D:", "drive: D:"},
      // Unicode names and long parts are kept whole.
      {"/tmp/Ωboard.PCB", "", "/tmp/", "Ωboard", ".PCB", "/tmp/Ωboard", "extension: .PCB"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    // Starts as "old" so that an appended result, or one left unset, would fail.
    std::string base = "old";
    EXPECT_EQ(SplitFilePath(c.path, base), 0);
    EXPECT_EQ(PathDrive, c.drive);
    EXPECT_EQ(PathDir, c.dir);
    EXPECT_EQ(PathName, c.name);
    EXPECT_EQ(PathExt, c.ext);
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(MessageBuffer, c.message);
  }
}

TEST_F(SplitFilePathTest, EmptyPathEmptiesPartsAndKeepsTheMessage) {
  MessageBuffer = "earlier text";
  std::string base = "old";
  // Fills every part first, so the empty path below shows it clears them rather than leaving them
  // alone.
  SplitFilePath("C:\\x\\y.PCB", base);
  // Set again because the split above overwrote it; the empty path must leave this text as it is.
  MessageBuffer = "earlier text";
  EXPECT_EQ(SplitFilePath("", base), 0);
  EXPECT_EQ(base, "");
  EXPECT_EQ(PathDrive + PathDir + PathName + PathExt, "");
  EXPECT_EQ(MessageBuffer, "earlier text");
}

TEST_F(SplitFilePathTest, LongPartsAreNotCut) {
  // Parts of 400 and 300 bytes show that no fixed-length buffer cuts the folder or the name.
  const std::string dir = "/" + std::string(400, 'd') + "/";
  const std::string name(300, 'n');
  std::string base;
  SplitFilePath(dir + name + ".PCB", base);
  EXPECT_EQ(PathDir, dir);
  EXPECT_EQ(PathName, name);
  EXPECT_EQ(base, dir + name);
}
