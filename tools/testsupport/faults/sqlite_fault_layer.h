// The SQLite file layer of the fault environment: the process's default, made so as the test
// binary starts, over the system's layer. Every call goes through to the system's, except a write
// or truncation the live WriteFaults refuses, which fails with the SQLite code of its fault, and
// one the live SlowWrites holds, which waits until it is let go.
#pragma once

namespace plimsy::faults::sqlite_fault_layer {

// Makes the layer the default (once; later calls do nothing). Databases opened before keep
// the layer they were opened with.
void install();

}  // namespace plimsy::faults::sqlite_fault_layer
