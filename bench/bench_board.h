// A large processed board for the output benchmarks: resistors on a grid,
// fifty to a feeder, linked both ways as feeder generation leaves them.
#pragma once

// Resets the form and the lists first.
void MakeBenchBoard(int components);
// Regroups the bench board's components round robin over `feeders` new
// feeders, numbered from 1, each counting the components it feeds.
void SpreadOverFeeders(int feeders);

namespace benchmark {
class State;
}
class TStringGrid;

// Runs a machine writer on a bench board of state.range(0) components, its
// files in a scratch folder; every line it logs is part of the time. With
// `feeders` above 0 the components are first spread over that many feeders.
void RunMachineWriterBench(benchmark::State& state, void (*writer)(TStringGrid*), int feeders = 0);
