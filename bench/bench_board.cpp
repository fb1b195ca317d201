/*
 * Builds a synthetic placed board in the global component and feeder lists and times a machine
 * writer on it. MakeBenchBoard links each component to its feeder and each feeder to its
 * components. SpreadOverFeeders regroups those same components over new feeders, so it needs
 * MakeBenchBoard first. RunMachineWriterBench does both, points the form's three file fields into
 * a scratch folder and runs the writer once per iteration.
 */
#include "bench_board.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"

void MakeBenchBoard(int components) {
  ResetForm1();
  ClearBoardLists();
  FeederList.clear();
  const int per_feeder = 50;
  for (int i = 0; i < components; ++i) {
    T_Component& c = ComponentList.emplace_back();
    c.Designator = "R" + std::to_string(i + 1);
    c.ExtendedDesignator = c.Designator + "_10K_0805";
    c.Comment = "10K";
    c.Pattern = "0805";
    c.ValueFootprint = "10K[0805]";
    c.Layer = i % 3 ? "TOP" : "BOTTOM";
    c.MidX = static_cast<float>(i % 300) + 0.25f;
    c.MidY = static_cast<float>(i % 200) + 0.5f;
    c.Rotation = static_cast<float>((i % 4) * 90);
    // Under C++17 the right side of the assignment is evaluated first, so size() is read before
    // the emplace. A feeder opens at i = 0, 50, 100, ..., numbered 1, 2, 3, and 120 components
    // leave feeders of 50, 50 and 20.
    if (i % per_feeder == 0) FeederList.emplace_back().FeederID = static_cast<int>(FeederList.size()) + 1;
    FeederList.back().Components.push_back(&c);
    c.Feeder = &FeederList.back();
    c.ID = c.Feeder->FeederID;
  }
  NumberOfComponents = components;
  NumberOfFeeders = static_cast<int>(FeederList.size());
  BoardInfo.Date = "Tue 31/May/2011";
}

void SpreadOverFeeders(int feeders) {
  FeederList.clear();
  for (int id = 1; id <= feeders; ++id) FeederList.emplace_back().FeederID = id;
  std::vector<T_Feeder*> list;
  for (auto& feeder : FeederList) list.push_back(&feeder);
  size_t i = 0;
  for (auto& component : ComponentList) {
    // Round robin: with 3 feeders, components 0, 1, 2, 3 go to feeders 1, 2, 3, 1.
    T_Feeder* feeder = list[i++ % list.size()];
    feeder->Components.push_back(&component);
    ++feeder->Used;
    component.Feeder = feeder;
    component.ID = feeder->FeederID;
  }
  NumberOfFeeders = feeders;
}

void RunMachineWriterBench(benchmark::State& state, void (*writer)(TStringGrid*), int feeders) {
  MakeBenchBoard(static_cast<int>(state.range(0)));
  if (feeders > 0) SpreadOverFeeders(feeders);
  const auto folder = std::filesystem::temp_directory_path() / "quorvantel_writer_bench";
  std::filesystem::create_directories(folder);
  Form1->ComboBox5->SetText((folder / "board.PCB").string());
  Form1->Edit2->SetText((folder / "board.POS").string());
  Form1->Edit3->SetText((folder / "board.SET").string());
  for (auto _ : state) {
    // Cleared inside the timed loop, so the log does not grow across iterations.
    Form1->Memo1->Lines.Clear();
    writer(Form1->StringGrid1);
  }
  state.SetComplexityN(state.range(0));
  std::filesystem::remove_all(folder);
}
