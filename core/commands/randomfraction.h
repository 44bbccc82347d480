#pragma once

#include <functional>

// A source of pseudo-random fractions in [0, 1). The selection commands take one so that
// tests can script the draws.
using RandomFraction = std::function<double()>;

// A generator seeded once from the clock. Seeding once and drawing many times gives
// independent draws; re-seeding from a coarse clock before every draw would give runs of
// equal values.
RandomFraction ClockSeededRandom();
