// The settings store's own INI files: exact bytes for awkward values, files
// written by other tools, unreadable values and write failures.
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace {

// Each test points the store at a folder named config under its scratch path, so the INI file
// starts absent.
class SettingsStoreTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SetSettingsFolder(ScratchFile("config"));
  }
  void TearDown() override {
    // The settings folder is reset to an empty path before the base teardown, so the next test
    // does not inherit this one's folder.
    SetSettingsFolder({});
    BoardTest::TearDown();
  }
  std::string IniPath() { return SettingsFolder() + "/Settings.ini"; }
  // The folder is created first, since a test may write the file before any store has opened a
  // key.
  void WriteIni(const std::string& bytes) {
    std::filesystem::create_directories(SettingsFolder());
    WriteFile(IniPath(), bytes);
  }
};

// Names and values with slashes, backslashes, equals signs, non-ASCII text, line breaks,
// surrounding spaces and brackets are written, then checked as exact bytes and through a fresh
// read.
TEST_F(SettingsStoreTest, AwkwardValuesRoundTripUnderTheirOwnNames) {
  const std::vector<std::pair<std::string, std::string>> values = {
      {"Cost/Component", "1"},
      {"InitialDir", "C:\\My Documents\\new boards\\"},
      {"Equation", "a=b=c"},
      {"Unit", "µΩ"},
      {"Empty", ""},
      {"Lines", "one\ntwo\r\nthree"},
      {" Spaced name ", " both ends "},
      {"[Bracketed]", "[x]"},
  };
  {
    // The first store lives in its own block, and its CloseKey writes the file whose bytes are
    // checked below.
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey("Settings", true));
    for (const auto& [name, value] : values) store.WriteString(name, value);
    store.WriteInteger("Width", -719);
    store.WriteBool("Shown", true);
    store.CloseKey();
  }
  // Backslashes are doubled and CR and LF are stored as backslash-r and backslash-n, while '=',
  // brackets and spaces are kept as they are. The integer and the bool, stored as 1, follow the
  // strings in write order.
  EXPECT_EQ(ReadFile(IniPath()),
            "[Settings]\n"
            "Cost/Component=1\n"
            "InitialDir=C:\\\\My Documents\\\\new boards\\\\\n"
            "Equation=a=b=c\n"
            "Unit=µΩ\n"
            "Empty=\n"
            "Lines=one\\ntwo\\r\\nthree\n"
            " Spaced name = both ends \n"
            "[Bracketed]=[x]\n"
            "Width=-719\n"
            "Shown=1\n");
  // Only the settings file: the temporary file it was written through is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SettingsFolder()), {}), 1);

  // A second store reads the file back: every value returns unescaped under its own name, and
  // ValueNames keeps write order, with the eight strings plus Width and Shown.
  SettingsStore store;
  ASSERT_TRUE(store.OpenKey("Settings", false));
  for (const auto& [name, value] : values) {
    EXPECT_TRUE(store.ValueExists(name)) << name;
    EXPECT_EQ(store.ReadString(name), value) << name;
  }
  EXPECT_EQ(store.ReadInteger("Width"), -719);
  EXPECT_TRUE(store.ReadBool("Shown"));
  EXPECT_EQ(store.ValueNames().size(), values.size() + 2);
  EXPECT_EQ(store.ValueNames().front(), "Cost/Component");
}

// A byte-order mark, CRLF line ends, a blank line and a ';' line are all accepted, and ReadInteger
// reads Height's value even with spaces around it.
TEST_F(SettingsStoreTest, FileWithCrLfLineEndsFromAnotherEditorReads) {
  WriteIni("\xEF\xBB\xBF[Settings]\r\nWidth=900\r\nProtelFile=/boards/a b.PCB\r\n\r\n; a note\r\n"
           "Cost/Component=0.25\r\nHeight= 600 \r\nWidth=901\r\nEmpty=\r\n");
  SettingsStore store;
  ASSERT_TRUE(store.OpenKey("Settings", false));
  // A repeated name keeps its first place and its last value.
  EXPECT_EQ(store.ValueNames(), (std::vector<std::string>{"Width", "ProtelFile", "Cost/Component", "Height", "Empty"}));
  EXPECT_EQ(store.ReadInteger("Width"), 901);
  EXPECT_EQ(store.ReadString("ProtelFile"), "/boards/a b.PCB");
  EXPECT_EQ(store.ReadString("Cost/Component"), "0.25");
  EXPECT_EQ(store.ReadInteger("Height"), 600);
  EXPECT_EQ(store.ReadString("Empty"), "");
}

// Each stored text uses a backslash escape other than the three the store writes (a doubled
// backslash, backslash-r, backslash-n), or ends on a lone backslash.
TEST_F(SettingsStoreTest, ValueWithABackslashSequenceTheStoreNeverWritesIsUnreadable) {
  for (const char* stored : {"C:\\qfolder", "ends\\", "\\x41", "\\N", "1\\t"}) {
    SCOPED_TRACE(stored);
    WriteIni(std::string("[Settings]\nGood=C:\\\\ok\nBad=") + stored + "\n");
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey("Settings", false));
    EXPECT_TRUE(store.ValueExists("Bad"));
    // A try/catch is used instead of EXPECT_THROW so that the exception's message can be compared
    // as well.
    try {
      store.ReadString("Bad");
      ADD_FAILURE() << "read an unreadable value";
    } catch (const RegistryError& error) {
      EXPECT_STREQ(error.what(), "Invalid data type for 'Bad'");
    }
    EXPECT_THROW(store.ReadInteger("Bad"), RegistryError);
    // One unreadable value does not stop the other values in the same section from reading.
    EXPECT_EQ(store.ReadString("Good"), "C:\\ok");
    // Rewriting the file leaves the value as it was found.
    store.WriteInteger("Width", 1);
    store.CloseKey();
    // Bad's text is written back byte for byte, and the new Width line goes at the end of the
    // section.
    EXPECT_EQ(ReadFile(IniPath()), std::string("[Settings]\nGood=C:\\\\ok\nBad=") + stored + "\nWidth=1\n");
  }
}

// The hand-edited file has a comment, other sections, a line without '=', and a second [Settings]
// section.
TEST_F(SettingsStoreTest, OtherSectionsAndLinesAroundTheKeyAreKept) {
  const std::string original =
      "; written by hand\n[Other]\nA=1\n[Settings]\nnot a value\nX=1\n[Later]\nB=2\n[Settings]\nY=2\n";
  WriteIni(original);
  {
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey("Settings", false));
    // Both [Settings] sections make up the key, while A from [Other] is not part of it.
    EXPECT_EQ(store.ValueNames(), (std::vector<std::string>{"X", "Y"}));
    EXPECT_FALSE(store.ValueExists("A"));
    store.CloseKey();
  }
  EXPECT_EQ(ReadFile(IniPath()), original);  // nothing changed: not rewritten
  {
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey("Settings", false));
    store.DeleteValue("X");
    store.WriteString("Z", "3");
    store.CloseKey();
  }
  // On rewrite, the key's values are gathered into the first [Settings] section. The second one
  // and the line without '=' are dropped, the comment and other sections stay, and Z is appended
  // after Y.
  EXPECT_EQ(ReadFile(IniPath()), "; written by hand\n[Other]\nA=1\n[Settings]\nY=2\nZ=3\n[Later]\nB=2\n");

  // A file without the section is an empty key; the section is added.
  WriteIni("[Other]\r\nA=1\r\n");
  SettingsStore store;
  ASSERT_TRUE(store.OpenKey("Settings", false));
  EXPECT_TRUE(store.ValueNames().empty());
  // A missing name reads as an empty string, but ReadInteger throws for it.
  EXPECT_EQ(store.ReadString("A"), "");
  EXPECT_THROW(store.ReadInteger("A"), RegistryError);
  store.WriteString("A", "2");
  store.CloseKey();
  // The CRLF line ends are rewritten as LF, and the new section goes at the end of the file.
  EXPECT_EQ(ReadFile(IniPath()), "[Other]\nA=1\n[Settings]\nA=2\n");
}

TEST_F(SettingsStoreTest, KeysAreCreatedOnlyWhenAllowed) {
  SettingsStore store;
  EXPECT_FALSE(store.KeyExists("Settings"));
  EXPECT_FALSE(store.OpenKey("Settings", false));
  // Opening without create touches nothing on disk, not even the folder.
  EXPECT_FALSE(std::filesystem::exists(SettingsFolder()));
  // With create allowed, the folder and a file holding only the section header exist as soon as
  // OpenKey returns, before CloseKey.
  ASSERT_TRUE(store.OpenKey("Settings", true));
  EXPECT_TRUE(store.KeyExists("Settings"));
  EXPECT_EQ(ReadFile(IniPath()), "[Settings]\n");
  store.CloseKey();
  std::filesystem::remove(IniPath());
  std::filesystem::create_directory(IniPath());  // a folder is no key
  EXPECT_FALSE(store.KeyExists("Settings"));
  // Even with create allowed, a folder at the file's path makes opening fail.
  EXPECT_FALSE(store.OpenKey("Settings", true));
}

TEST_F(SettingsStoreTest, WritesThatCannotBeKeptThrow) {
  SettingsStore store;
  // Writes need an open key; without one they throw instead of being dropped.
  EXPECT_THROW(store.WriteString("Width", "1"), RegistryError);  // no key open
  ASSERT_TRUE(store.OpenKey("Settings", true));
  // A name holding '=' or a line break cannot be kept on one INI line, so WriteString refuses it,
  // naming it in the message.
  for (const char* name : {"a=b", "two\nlines", "cr\r"}) {
    SCOPED_TRACE(name);
    try {
      store.WriteString(name, "1");
      ADD_FAILURE() << "wrote a name a line cannot hold";
    } catch (const RegistryError& error) {
      EXPECT_EQ(error.what(), "Failed to set data for '" + std::string(name) + "'");
    }
  }
  store.WriteInteger("Width", 900);
  // The folder is replaced by a file before the key is closed.
  std::filesystem::remove_all(SettingsFolder());
  WriteFile(SettingsFolder(), "in the way");
  try {
    // The file is only written at CloseKey, so this is where the failure is thrown, carrying the
    // file's path.
    store.CloseKey();
    ADD_FAILURE() << "closing reported success";
  } catch (const RegistryError& error) {
    EXPECT_EQ(error.what(), "Failed to write the settings file " + IniPath());
  }
  EXPECT_FALSE(store.ValueExists("Width"));  // closed all the same
}

}  // namespace
