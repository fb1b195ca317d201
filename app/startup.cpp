// Program start after the layout, QUIT and the Help menu.
#include "app/form1.h"
#include "app/settings.h"
#include "platform/hosts.h"
#include "platform/settings_store.h"

namespace {
const char kWebsite[] = "https://quorvantel.example/";
}

void TForm1::StartUp() {
  // The window icon is built into the program (resources/quorvantel_icon),
  // so the start no longer depends on an icon file in the working folder.
  InstallBrowseSettingsStore();
  StringGrid1->DefaultDrawing = false;
  Memo1->Lines.Clear();
  PageControl1->SetActivePage(Files);
  if (!RestoreSettings(*this)) return;
  for (TTabSheet* page : {TabSheet1, TabSheet3, TabSheet4, TabSheet5, TabSheet6, TabSheet8}) page->SetTabVisible(true);
  TabSheet2->SetTabVisible(false);
  TabSheet7->SetTabVisible(false);
  RestoreRecentFiles(*this);
  DoubleBuffered = true;
}

void TForm1::BitBtn2Click() {
  try {
    WriteRegistry();
  } catch (const RegistryError& error) {
    // The program stays open so the user can still save the work elsewhere.
    ShowMessageBox(error.what(), "Quorvantel", MB_OK | MB_ICONERROR);
    return;
  }
  Terminated = true;
}

// Closing the window without QUIT keeps the settings of the last QUIT.
void TForm1::Writereg() {}

void TForm1::version_info() {
  ShowMessageBox("Version 1.0.17.6 Beta", "About Quorvantel", MB_OK | MB_ICONINFORMATION);
}

void TForm1::Website_info() { OpenUrl(kWebsite); }
