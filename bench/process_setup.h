// The form as a PROCESS benchmark needs it: an input file, a machine that
// writes a program and the PIK list, and every output in one scratch folder.
#pragma once

#include <filesystem>
#include <string>

#include "app/form1.h"

// The output fields name files in `folder`, whatever the machine chosen
// last put there.
inline void NameOutputsIn(const std::filesystem::path& folder) {
  Form1->Edit2->SetText((folder / "bench.PRG").string());
  Form1->Edit3->SetText((folder / "bench.FDR").string());
  Form1->Edit4->SetText((folder / "bench.PIK").string());
  Form1->Edit5->SetText((folder / "bench.BOM").string());
  Form1->Edit6->SetText((folder / "bench.CSV").string());
}

// The fields of the form as it stands.
inline void ChooseProcessRun(const std::filesystem::path& folder, const std::string& input) {
  Form1->ComboBox3->UserSelect(2);  // Essemtec *.PIK: a program and the PIK list
  Form1->ComboBox4->UserSelect(1);
  Form1->ComboBox5->SetText(input);
  Form1->CheckBox5->SetChecked(false);  // the names below are kept as they are
  NameOutputsIn(folder);
}

inline void SetUpProcessRun(const std::filesystem::path& folder, const std::string& input) {
  ResetForm1();
  ChooseProcessRun(folder, input);
}

// Another machine of the catalogue, as the user picks it from the two
// lists; its outputs go to `folder` too.
inline void SelectMachine(const std::filesystem::path& folder, int maker, int model) {
  Form1->ComboBox3->UserSelect(maker);
  Form1->ComboBox4->UserSelect(model);
  NameOutputsIn(folder);
}
