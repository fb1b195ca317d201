// One PROCESS, window-free, in a process of its own, as the window runs it
// on a board the user typed in: the form as it starts, the machine chosen in
// the two lists, the outputs named after the board (the form's default) and
// PROCESS pressed. Whatever the run writes lands beside the board.
//   realfiles_process BOARD MAKER MODEL
// MAKER and MODEL are the rows of the Options page's lists (the catalogue
// keeps them, so the same pair is the same machine in every build). The log
// goes to standard output, without its timing line; nothing else is written.
// It is built out of the tree, against a given checkout and build, by
// bench/realfiles/driver.sh.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/form1.h"
#include "app/machine_catalogue.h"

namespace {

bool ReadRow(const char* text, int& row) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 1000) return false;
  row = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int maker = 0;
  int model = 0;
  if (argc != 4 || !ReadRow(argv[2], maker) || !ReadRow(argv[3], model)) {
    std::fprintf(stderr, "usage: realfiles_process BOARD MAKER MODEL\n");
    return 2;
  }
  if (!FindMachineModel(maker, model)) {
    std::fprintf(stderr, "no machine at maker %d, model %d\n", maker, model);
    return 2;
  }
  // The window's start, without its stored settings: those are the user's,
  // and two builds must start alike.
  ResetForm1();
  if (Form1->OnCreate) Form1->OnCreate();
  Form1->PageControl1->SetActivePage(Form1->Files);
  Form1->ComboBox3->UserSelect(maker);
  Form1->ComboBox4->UserSelect(model);
  Form1->ComboBox5->UserEdit(argv[1]);
  Form1->BitBtn1->Click();

  const MachineMaker& chosen = MachineCatalogue()[static_cast<size_t>(maker)];
  std::printf("machine: %s / %s\n", chosen.Name, chosen.Models[static_cast<size_t>(model)].Item);
  for (const std::string& line : Form1->Memo1->Lines.Items()) {
    // The one line that changes from run to run.
    if (line.rfind("File reading and Output file generation took", 0) == 0) continue;
    std::printf("%s\n", line.c_str());
  }
  return 0;
}
