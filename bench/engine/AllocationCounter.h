#pragma once

// Number of heap allocations made by this program so far (operator new is replaced in
// AllocationCounter.cpp).
long long AllocationCount();
