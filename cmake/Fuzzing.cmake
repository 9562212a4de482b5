# FARM_BUILD_FUZZ: the libFuzzer programs of fuzz/. They need clang and its libFuzzer;
# elsewhere the option only says so. Every library is built with the fuzzer's coverage
# hooks (not its main), so that the fuzzer sees into the code it drives; combine with
# FARM_SANITIZE for the address and undefined-behaviour checks.
set(FARM_FUZZERS OFF)
if(NOT FARM_BUILD_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(WARNING "FARM_BUILD_FUZZ needs clang with libFuzzer (CXX=clang++); the fuzzers are not built")
  return()
endif()
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
check_cxx_source_compiles([[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
]] FARM_HAS_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT FARM_HAS_LIBFUZZER)
  message(WARNING "FARM_BUILD_FUZZ: this clang has no libFuzzer; the fuzzers are not built")
  return()
endif()
if(NOT FARM_BUILD_TESTS)
  message(WARNING "FARM_BUILD_FUZZ needs FARM_BUILD_TESTS (the seeds come from the tests); the fuzzers are not built")
  return()
endif()
add_compile_options(-fsanitize=fuzzer-no-link)
add_link_options(-fsanitize=fuzzer-no-link)
set(FARM_FUZZERS ON)
