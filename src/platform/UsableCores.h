#pragma once

namespace Platform {

// The cores this process may run on: those of its CPU affinity where the system says (a process
// started with `taskset -c 0,1` has two however many the machine has), else the cores online;
// at least 1.
unsigned UsableCores();

} // namespace Platform
