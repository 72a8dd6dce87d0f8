#pragma once
// Counts heap allocations made through operator new in the bench binary, so a bench can report
// how many a warm loop makes. The counting replacement lives in allocation_counter.cpp; it is the
// only replacement of the global operator new in this binary.

namespace bench {

/// Allocations through operator new (plain and array) since the binary started.
long long Allocations();

}  // namespace bench
