#include "programs.h"

#include "bytes.h"

namespace dictprep::faults {

namespace {

FileArgument input(const std::string& open_failure, const std::string& read_failure) {
  return {false, open_failure, read_failure};
}
FileArgument output(const std::string& open_failure, const std::string& write_failure) {
  return {true, open_failure, write_failure};
}

std::vector<int> arguments(const Program& program, bool outputs) {
  std::vector<int> numbers;
  for (std::size_t i = 0; i < program.files.size(); ++i) {
    if (program.files[i].output == outputs) numbers.push_back(static_cast<int>(i) + 1);
  }
  return numbers;
}

}  // namespace

std::vector<int> Program::input_arguments() const { return arguments(*this, false); }
std::vector<int> Program::output_arguments() const { return arguments(*this, true); }

const std::vector<Program>& programs() {
  static const std::vector<Program> all = [] {
    const std::string blanks20(20, ' '), blanks25(25, ' ');
    const FileArgument infile = input("Can't open infile ", "Can't read infile ");
    const FileArgument outfile = output("can't open outfile ", "can't write outfile ");
    return std::vector<Program>{
        {"GLOSTAB", GLOSTAB_PATH, {infile, outfile}, "", "", "\x1BMGLOSTAB  end" + blanks20 + "\x1B[>5l\r\n", false, Holds::built_line, glostab_outcome},
        {"UMLSWAP3", UMLSWAP3_PATH, {infile, outfile}, "\r", "", "UMLSWAP3  end" + blanks25 + "\x1B[>5l\r\n", false, Holds::changed_line, umlswap3_outcome},
        {"UMLSWAP2", UMLSWAP2_PATH, {infile, outfile}, "", "", "UMLSWAP2  end\r\n", false, Holds::changed_line, umlswap2_outcome},
        {"NODUP", NODUP_PATH,
         {infile, outfile, output("can't open errfile ", "can't write errfile ")}, "",
         "NODUP  start\x1B[>5h\r\n", "NODUP  end" + blanks25 + "\x1B[>5l\r\n", true, Holds::group_line, nodup_outcome},
        {"PAIRUP", PAIRUP_PATH,
         {input("Can't open infile1 ", "Can't read infile1 "), input("can't open infile2 ", "Can't read infile2 "),
          outfile},
         "", "", "\x1BMPAIRUP  end" + blanks20 + "\x1B[>5l\r\n", true, Holds::nothing, pairup_outcome},
        // UNPAIR names both of its outputs "outfile".
        {"UNPAIR", UNPAIR_PATH, {infile, outfile, outfile}, "", "", "\x1BMUNPAIR  end" + blanks20 + "\x1B[>5l\r\n", true, Holds::nothing, unpair_outcome},
    };
  }();
  return all;
}

std::string failure(const std::string& text, const std::string& name) {
  return testing::dos(text + "'" + name + "'.\n");
}

testing::ProcessResult run(const Program& program, const std::vector<std::string>& args,
                           testing::ProcessOptions options) {
  options.input = program.keys;
  return testing::run_process(program.path, args, options);
}

}  // namespace dictprep::faults
