// A large processed board for the output benchmarks: resistors on a grid,
// fifty to a feeder, linked both ways as feeder generation leaves them.
#pragma once

// Resets the form and the lists first.
void MakeBenchBoard(int components);

namespace benchmark {
class State;
}
class TStringGrid;

// Runs a machine writer on a bench board of state.range(0) components, its
// files in a scratch folder; every line it logs is part of the time.
void RunMachineWriterBench(benchmark::State& state, void (*writer)(TStringGrid*));
