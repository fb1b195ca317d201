// A started main window over a fresh Form1, with settings in a scratch folder.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/form1.h"
#include "gui/main_window.h"
#include "model/globals.h"
#include "platform/settings_store.h"
#include "test_support.h"

class WindowTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SetSettingsFolder((Scratch() / "config").string());
  }
  void TearDown() override {
    window_.reset();
    SetSettingsFolder({});
    BoardTest::TearDown();
  }
  std::string SettingsFile(const std::string& key) { return SettingsFolder() + "/" + key + ".ini"; }
  void WriteSettings(const std::string& key, const std::string& lines) {
    std::filesystem::create_directories(SettingsFolder());
    WriteFile(SettingsFile(key), "[" + key + "]\n" + lines);
  }
  // Program start: the form's start-up, then the window, shown and active.
  MainWindow& Start() {
    window_ = StartMainWindow();
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // Key tests need the focus; under a bare X server without a window
    // manager (the README's screenshot) the window never becomes active.
    QApplication::setActiveWindow(window_.get());
    (void)QTest::qWaitForWindowActive(window_.get(), 1000);
    return *window_;
  }
  template <typename T>
  T* Widget(const char* name) {
    T* widget = window_->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Chooses a machine model as the user does on the Options page: its
  // maker, then the model itself.
  void ChooseModel(const std::string& item) {
    TForm1& f = *Form1;
    for (int maker = 0; maker < f.ComboBox3->Items.Count(); ++maker) {
      f.ComboBox3->UserSelect(maker);
      const int model = f.ComboBox4->Items.IndexOf(item);
      if (model >= 0) {
        f.ComboBox4->UserSelect(model);
        return;
      }
    }
    ADD_FAILURE() << "no model " << item;
  }
  // A copy of a KiCad board from tests/data/kicad, named as the user would
  // have browsed it (the outputs are named beside it), then PROCESS pressed
  // on the Files page through the window.
  void ProcessKicadBoard(const std::string& file, const std::string& model) {
    TForm1& f = *Form1;
    const auto folder = Scratch() / "jobs";
    std::filesystem::create_directories(folder);
    const std::string board = (folder / file).string();
    std::filesystem::copy_file(TestDataPath("kicad/" + file), board);
    FilterIndex = 8;  // the KiCad board filter of the input dialog
    f.ComboBox5->SetText(board);
    f.ComboBox1->UserSelect(0);
    ChooseModel(model);
    f.InputfileImage();
    f.PageControl1->SetActivePage(f.Files);
    QApplication::processEvents();
    Widget<QAbstractButton>("BitBtn1")->click();
    QApplication::processEvents();
  }
  // A key typed while this widget has the focus.
  void Type(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    target->setFocus();
    QApplication::processEvents();
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
  }
  // Text typed into `target` key by key, as a user types it: each letter a
  // key that gives that letter. QTest::keyClicks knows the keys of ASCII
  // alone and stops the program at any other letter (the "é" of a TMPDIR's
  // path); a keyboard with "é" on a key, or an input method, hands the
  // letter over as such a key's text, which is what a field reads.
  static void TypeText(QWidget* target, const std::string& text) {
    for (const char32_t letter : QString::fromStdString(text).toUcs4()) {
      if (letter < 0x80)
        QTest::keyClick(target, static_cast<char>(letter));
      else
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(QChar::toUpper(letter)), QString::fromUcs4(&letter, 1),
                            Qt::NoModifier);
    }
  }
  std::unique_ptr<MainWindow> window_;
};
