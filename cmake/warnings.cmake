# Warnings for the project's own targets only.
add_library(dictprep_warnings INTERFACE)
target_compile_options(dictprep_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wnull-dereference
  -Wimplicit-fallthrough)
if(DICTPREP_WERROR)
  target_compile_options(dictprep_warnings INTERFACE -Werror)
endif()

add_library(dictprep_options INTERFACE)
target_link_libraries(dictprep_options INTERFACE dictprep_warnings)
target_compile_features(dictprep_options INTERFACE cxx_std_20)
if(DICTPREP_SANITIZE)
  target_compile_options(dictprep_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(dictprep_options INTERFACE -fsanitize=address,undefined)
endif()
if(DICTPREP_FUZZ)
  # Coverage for the fuzzer in every library; the fuzz targets link the fuzzer itself.
  # The library's own checks catch an index past the end of a string or span.
  target_compile_options(dictprep_options INTERFACE -fsanitize=fuzzer-no-link -D_GLIBCXX_ASSERTIONS)
endif()
