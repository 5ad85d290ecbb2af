if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  message(FATAL_ERROR "g++ 12 destroys a lambda's captures twice inside a co_await expression. "
                      "Build with clang-19: cmake --preset default")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Paths relative to the checkout let several checkouts share one cache.
set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ccache)

# Prices and counters depend on single-precision rounding, so no fused multiply-add.
add_compile_options(-ffp-contract=off -gline-tables-only)
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Werror)
# Clang 19 warns about the insides of this libstdc++'s stable_sort, and takes a GLM vector to be costly to copy.
add_compile_options(-Wno-deprecated-declarations -Wno-range-loop-construct)
add_link_options(-fuse-ld=mold LINKER:--as-needed)

option(TAVIX_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(TAVIX_FUZZ "Build everything for coverage, and the fuzz targets with libFuzzer and AddressSanitizer" OFF)
if(TAVIX_FUZZ)
  add_compile_options(-O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address)
  add_link_options(-fsanitize=address)
elseif(TAVIX_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(-O1 -fno-omit-frame-pointer ${sanitizers})
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
else()
  add_compile_options(-O2 -fno-math-errno)
endif()
