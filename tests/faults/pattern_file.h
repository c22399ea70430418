#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

// Files too large to hold in the test: written and compared a block at a
// time, so that the test process stays small and the memory a program takes
// can be told from its parent's.
namespace dictprep::faults {

// `before`, then `unit` `count` times, then `after`.
void write_repeated(const std::string& path, const std::string& before, const std::string& unit,
                    std::size_t count, const std::string& after);

// The file holds exactly what write_repeated would write; otherwise the
// first differing offset, with both sides around it.
::testing::AssertionResult file_is_repeated(const std::string& path, const std::string& before,
                                            const std::string& unit, std::size_t count, const std::string& after);

// This process's resident memory now.
long own_resident_kib();

}  // namespace dictprep::faults
