/*
 * Each outside service is kept as one installed function in a file-local global, and each public
 * call goes through it or falls back to a default: OK for a message box, cancel for a file dialog,
 * the steady clock for ticks, a default ScreenSize, nothing for a URL and keep waiting for a wait.
 * Calls that may show a window or paint hold a RunLimitQuiet for their whole span. The scripted
 * test hosts capture `this`, so each object must outlive its installed host or be replaced first.
 */
#include "platform/hosts.h"

#include <chrono>

#include "model/run_limit.h"
#include "platform/controls.h"

namespace {
MessageBoxHost g_message_box;
FileDialogHost g_file_dialog;
TickSource g_ticks;
ScreenSource g_screen;
UrlOpener g_url_opener;
WaitHost g_wait;
}  // namespace

void SetMessageBoxHost(MessageBoxHost host) { g_message_box = std::move(host); }
void SetFileDialogHost(FileDialogHost host) { g_file_dialog = std::move(host); }
void SetTickSource(TickSource source) { g_ticks = std::move(source); }
void SetScreenSource(ScreenSource source) { g_screen = std::move(source); }
void SetUrlOpener(UrlOpener opener) { g_url_opener = std::move(opener); }
void SetWaitHost(WaitHost host) { g_wait = std::move(host); }

// The message box and the file dialog are the window's own code: a table
// load shows a box inside its run, and the run's limit waits until it
// closes.
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  RunLimitQuiet quiet;
  if (g_message_box) return g_message_box(MessageBoxCall{text, caption, flags});
  return IDOK;
}

bool RunFileDialog(TOpenDialog& dialog) {
  RunLimitQuiet quiet;
  return g_file_dialog ? g_file_dialog(dialog) : false;
}

uint32_t GetTickCount() {
  if (g_ticks) return g_ticks();
  using namespace std::chrono;
  // Milliseconds are cut to 32 bits, so the count wraps after 2^32 ms, about 49.7 days.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

ScreenSize VirtualScreenSize() { return g_screen ? g_screen() : ScreenSize{}; }

void OpenUrl(const std::string& url) {
  if (g_url_opener) g_url_opener(url);
}

// The window paints inside a run, as a message box does.
bool KeepWaiting(const std::string& what) {
  RunLimitQuiet quiet;
  return g_wait.step ? g_wait.step(what) : true;
}

void EndWaiting() {
  RunLimitQuiet quiet;
  if (g_wait.end) g_wait.end();
}

void ScriptedMessageBoxes::Install() {
  SetMessageBoxHost([this](const MessageBoxCall& call) {
    Calls.push_back(call);
    // An empty queue answers IDOK, so a test queues only the answers it cares about.
    if (Answers.empty()) return static_cast<int>(IDOK);
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
  });
}

void ScriptedFileDialogs::Install() {
  SetFileDialogHost([this](TOpenDialog& dialog) {
    Seen.push_back(dialog.Name());
    if (Answers.empty()) return false;
    Answer answer = Answers.front();
    Answers.pop_front();
    if (!answer.Accept) return false;
    dialog.FileName = answer.FileName;
    // A FilterIndex of 0 leaves the dialog's own index.
    if (answer.FilterIndex > 0) dialog.FilterIndex = answer.FilterIndex;
    return true;
  });
}
