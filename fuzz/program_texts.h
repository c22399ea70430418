/*
 * Keeps the console texts that the fuzz targets expect as compile-time constants, with plain LF
 * line ends and a "%s" where a progress line shows its word.
 */
#pragma once

#include <string_view>

// The banners and progress lines the fuzz targets expect, written out here
// since the programs' own texts now live in each program's file.
namespace dictprep::fuzzing {

struct ProgramTexts {
  std::string_view start_banner;
  std::string_view end_banner;
  // Empty for a program without progress lines; with_value needs a "%s" and must not be given an
  // empty one.
  std::string_view progress;
};

// ESC M moves the cursor up a line, so a progress line lands on the one before, and its blanks
// wipe what a longer word left there.
inline constexpr ProgramTexts glostab_texts{"GLOSTAB  start\x1B[>5h\n\n",
                                            "\x1BMGLOSTAB  end                    \x1B[>5l\n",
                                            "\x1BM%s                    \n"};
inline constexpr ProgramTexts nodup_texts{"NODUP  start\x1B[>5h\n", "NODUP  end                         \x1B[>5l\n",
                                          "\x1BM%s                              \n"};
inline constexpr ProgramTexts umlswap3_texts{"UMLSWAP3  start\x1B[>5h\n",
                                             "UMLSWAP3  end                         \x1B[>5l\n", "\x1BM%s"};
inline constexpr ProgramTexts umlswap2_texts{"UMLSWAP2  start\n", "UMLSWAP2  end\n", {}};
inline constexpr ProgramTexts pairup_texts{"PAIRUP  start\x1B[>5h\n\n", "\x1BMPAIRUP  end                    \x1B[>5l\n",
                                           "\x1BM%s                    \n"};
inline constexpr ProgramTexts unpair_texts{"UNPAIR  start\x1B[>5h\n\n", "\x1BMUNPAIR  end                    \x1B[>5l\n",
                                           "\x1BM%s                    \n"};

}  // namespace dictprep::fuzzing
