// The machine table: one row per (maker, model) item of the two machine
// lists, naming the writers that produce that model's program. Every row
// that writes a program is followed by the Protel PIK list.
#pragma once

#include <span>
#include <string>

class TStringGrid;

using MachineWriter = void (*)(TStringGrid*);
// The Juki KE writers serve several models, told apart by the model number.
using ModelNumberWriter = void (*)(TStringGrid*, const std::string&);

struct WriterStep {
  const char* name = nullptr;  // null: no step
  MachineWriter run = nullptr;
  ModelNumberWriter run_with_model = nullptr;
  const char* model_number = nullptr;

  bool Present() const { return name != nullptr; }
  bool Built() const { return run != nullptr || run_with_model != nullptr; }
};

enum class RowOutput {
  Program,  // the writers, then the PIK list
  PikOnly,  // no machine program, only the PIK list
  Nothing,  // a model without a writer: nothing is written
};

struct MachineTableRow {
  int maker;               // ComboBox3 position
  int model;               // ComboBox4 position
  const char* model_item;  // the model list's text
  RowOutput output;
  WriterStep first;
  WriterStep second;
  // False for the writers that name their file themselves (from the input
  // or the program's base name) instead of writing the file in Edit2.
  bool writes_edit2 = true;
};

std::span<const MachineTableRow> MachineTable();
std::span<const char* const> MakerNames();
const MachineTableRow* FindMachineRow(int maker, int model);
