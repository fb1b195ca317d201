// A started main window over a fresh Form1, with settings in a scratch folder.
#pragma once

#include <QApplication>
#include <QTest>
#include <memory>

#include "app/form1.h"
#include "gui/main_window.h"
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
    QTest::qWaitForWindowActive(window_.get(), 1000);
    return *window_;
  }
  template <typename T>
  T* Widget(const char* name) {
    T* widget = window_->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // A key typed while this widget has the focus.
  void Type(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    target->setFocus();
    QApplication::processEvents();
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
  }
  std::unique_ptr<MainWindow> window_;
};
