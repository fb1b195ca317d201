// What the program asks of its surroundings: message boxes, file dialogs, the
// tick count, the size of the virtual screen, opening a web address and
// showing a wait that the user may stop. The
// window installs hosts that show real dialogs; tests install scripted ones.
// Without a host, a message box answers OK, a file dialog is cancelled, the
// clock is the monotonic clock and the screen is 1280 x 800.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class TOpenDialog;

// Message box flags and answers, with the values the program always used.
enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct MessageBoxCall {
  std::string Text;
  std::string Caption;
  unsigned Flags = 0;
};

using MessageBoxHost = std::function<int(const MessageBoxCall&)>;
using FileDialogHost = std::function<bool(TOpenDialog&)>;
using TickSource = std::function<uint32_t()>;
struct ScreenSize {
  int Width = 1280;
  int Height = 800;
};
using ScreenSource = std::function<ScreenSize()>;
using UrlOpener = std::function<void(const std::string&)>;

// Installing an empty function restores the default.
void SetMessageBoxHost(MessageBoxHost host);
void SetFileDialogHost(FileDialogHost host);
void SetTickSource(TickSource source);
void SetScreenSource(ScreenSource source);
void SetUrlOpener(UrlOpener opener);

// A wait on something outside the program (another run's lock on an
// output folder), shown while it lasts: the window paints and takes no
// command, only a stop of the wait. `step` is called again and again while
// the wait lasts, every few milliseconds, with the line that says what is
// waited for, and lets the window paint; it answers false once the user
// has stopped the wait. `end` is called once the wait is over. Without a
// host nothing is shown and the wait goes on (to its bound).
struct WaitHost {
  std::function<bool(const std::string& what)> step;
  std::function<void()> end;
};
void SetWaitHost(WaitHost host);

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags);
bool RunFileDialog(TOpenDialog& dialog);
uint32_t GetTickCount();
ScreenSize VirtualScreenSize();
void OpenUrl(const std::string& url);
// True while the wait goes on; false once the user stopped it.
bool KeepWaiting(const std::string& what);
void EndWaiting();

// Test helpers: a message-box host that records every call and gives the
// queued answers (IDOK when the queue is empty), and a file-dialog host
// that answers from a queue of (file name, filter index) or cancels.
struct ScriptedMessageBoxes {
  std::vector<MessageBoxCall> Calls;
  std::deque<int> Answers;
  void Install();
};

struct ScriptedFileDialogs {
  struct Answer {
    bool Accept = false;
    std::string FileName;
    int FilterIndex = 0;  // 0: keep the dialog's own
  };
  std::deque<Answer> Answers;
  std::vector<std::string> Seen;  // names of the dialogs that ran
  void Install();
};
