#pragma once

#include <cstdint>
#include <functional>

// Reads up to size bytes at offset into dest and returns how many were read. The header
// readers take one of these so that they read through the file TagLib already holds open
// instead of opening it a second time.
using ByteReader = std::function<int(std::int64_t offset, char* dest, int size)>;
