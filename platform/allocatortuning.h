#pragma once

// Sets the C library's allocator up for a program that holds and drops hundreds of
// thousands of small texts at once. Called once, first thing in main().
//
// glibc keeps freed small blocks in "fast bins" without merging them, and merges all of
// them at the next large request: after 50,000 rows are removed, that request (any
// vector of a few kilobytes) stalls for tens of milliseconds while 350,000 scattered
// blocks are visited. Without fast bins each block is merged as it is freed, while its
// neighbours are still in the cache.
void TuneAllocator();
