// A large processed board for the output benchmarks: resistors on a grid,
// fifty to a feeder, linked both ways as feeder generation leaves them.
#pragma once

// Resets the form and the lists first.
void MakeBenchBoard(int components);
