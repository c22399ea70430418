// The platform's files on the real Windows calls (under Wine in CI).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "child_process.h"
#include "error_failure.h"
#include "win32_platform.h"
#include "windows_api.h"

namespace dictprep {
namespace {

std::wstring wide(const std::string& utf8) {
  std::wstring out(utf8.size(), L'\0');
  // The byte count is always room enough: a character of 2 bytes in UTF-8 takes one UTF-16 unit,
  // one of 4 bytes takes two. The resize below drops the rest.
  int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                                  static_cast<int>(out.size()));
  out.resize(static_cast<std::size_t>(units));
  return out;
}

std::string read_all(ByteSource& source) {
  std::string bytes;
  char buffer[7];  // small, so that the reads end at odd places
  for (long got; (got = source.read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}

// A platform whose command line holds `names` in turn, run in a fresh
// folder that is the current one.
class Win32Files : public ::testing::Test {
 protected:
  void SetUp() override {
    GetCurrentDirectoryW(MAX_PATH, previous_);
    ASSERT_TRUE(SetCurrentDirectoryW(wide(dir_.path()).c_str()));
  }
  // Leaves the folder before dir_ is destroyed, since Windows doesn't remove a folder that is a
  // process's current one.
  void TearDown() override { SetCurrentDirectoryW(previous_); }

  // Word 0 is the program's name, so the first of `names` is arg(1). The reference, and what arg()
  // returns, belong to the latest call; another call replaces both the platform and its command
  // line.
  Win32Platform& platform(const std::vector<std::wstring>& names) {
    words_ = {L"test.exe"};
    words_.insert(words_.end(), names.begin(), names.end());
    std::vector<const wchar_t*> pointers;
    // Taken only once words_ is complete, as a growing vector may move its strings and leave the
    // pointers dangling.
    for (const std::wstring& word : words_) pointers.push_back(word.c_str());
    // The old platform refers to the old command line, so it has to go before line_ is replaced.
    platform_.reset();
    line_ = std::make_unique<CommandLine>(static_cast<int>(pointers.size()), pointers.data());
    platform_ = std::make_unique<Win32Platform>(*line_);
    return *platform_;
  }
  FileName arg(int k) const { return {line_->argv()[k], k}; }

  testkit::TempDir dir_;
  wchar_t previous_[MAX_PATH];
  std::vector<std::wstring> words_;
  std::unique_ptr<CommandLine> line_;
  std::unique_ptr<Win32Platform> platform_;
};

// No text mode of the system: CR LF, a lone CR, byte 26 and NUL pass both ways.
TEST_F(Win32Files, BytesPassUnchangedBothWays) {
  // The length is given because the text holds a NUL, and the literal is split so that the d isn't
  // read as a further hex digit of \x1A. With the 7-byte buffer of read_all, CR CR LF falls across
  // the first two reads.
  const std::string bytes("a\r\nb\rc\r\r\n\x1A" "d\0e\n", 13);
  Win32Platform& files = platform({L"written", L"written"});
  OpenedOutput output = files.open_output(arg(1), {});
  ASSERT_TRUE(output.sink);
  EXPECT_TRUE(output.sink->write(bytes.data(), bytes.size()));
  EXPECT_TRUE(output.sink->close());
  OpenedInput input = files.open_input(arg(2));
  ASSERT_TRUE(input.source);
  EXPECT_BYTES(bytes, read_all(*input.source));
  EXPECT_BYTES(bytes, dir_.read("written"));
}

// Sameness is decided by volume and file index, not by the text of the name, so a hard link or
// another spelling is caught too. The output is opened without being cut and compared before
// SetEndOfFile, which is why the contents survive.
TEST_F(Win32Files, AnOutputThatIsAnInputUnderAnyNameIsRefusedUntouched) {
  dir_.write("in.txt", "Hund\r\n");
  dir_.write("a long file name.txt", "Katze\r\n");
  ASSERT_TRUE(CreateHardLinkW(L"hard.txt", L"in.txt", nullptr));
  wchar_t short_name[MAX_PATH];
  ASSERT_NE(0u, GetShortPathNameW(L"a long file name.txt", short_name, MAX_PATH));
  // If both names were alike, the last case would only repeat the first, so the test insists on a
  // real short name.
  ASSERT_NE(std::wstring(L"a long file name.txt"), short_name);
  const std::wstring absolute = wide(dir_.path()) + L"\\in.txt";

  struct Case {
    std::wstring input;
    std::wstring output;
  };
  const Case cases[] = {
      {L"in.txt", L"in.txt"},  {L"in.txt", L".\\in.txt"}, {L"in.txt", L"IN.TXT"},
      {L"in.txt", absolute},   {L"in.txt", L"hard.txt"},  {L"in.txt", L"sub\\..\\in.txt"},
      {L"a long file name.txt", short_name},
  };
  CreateDirectoryW(L"sub", nullptr);
  for (const Case& c : cases) {
    Win32Platform& files = platform({c.input, c.output});
    OpenedInput input = files.open_input(arg(1));
    ASSERT_TRUE(input.source);
    ASSERT_TRUE(input.has_id);
    FileId protect[] = {input.id};
    // The input is still open here. Both opens share all access, so the refusal comes from
    // comparing the ids and not from a sharing violation.
    OpenedOutput output = files.open_output(arg(2), protect);
    EXPECT_FALSE(output.sink) << arg(2).text;
    EXPECT_EQ(FailureCause::file_of_the_run, output.failure.cause) << arg(2).text;
    // run_file is the position in `protect`, which holds just the one input.
    EXPECT_EQ(0u, output.failure.run_file) << arg(2).text;
  }
  EXPECT_BYTES("Hund\r\n", dir_.read("in.txt"));
  EXPECT_BYTES("Katze\r\n", dir_.read("a long file name.txt"));
}

TEST_F(Win32Files, AnotherFileIsCutAndDevicesAreNoFilesOfTheRun) {
  dir_.write("in.txt", "Hund\r\n");
  dir_.write("out.txt", "old contents\r\n");
  Win32Platform& files = platform({L"in.txt", L"out.txt", L"NUL", L"nul"});
  OpenedInput input = files.open_input(arg(1));
  ASSERT_TRUE(input.source);
  std::vector<FileId> protect = {input.id};
  OpenedOutput output = files.open_output(arg(2), protect);
  ASSERT_TRUE(output.sink);
  ASSERT_TRUE(output.has_id);
  EXPECT_NE(input.id, output.id);
  // The old contents go when the file is opened, before anything is written.
  EXPECT_BYTES("", dir_.read("out.txt"));
  protect.push_back(output.id);
  // A device isn't a disk file, so it gets no id, isn't compared with `protect` and isn't cut.
  // Both spellings open the null device.
  for (int k : {3, 4}) {
    OpenedOutput device = files.open_output(arg(k), protect);
    ASSERT_TRUE(device.sink) << arg(k).text;
    EXPECT_FALSE(device.has_id);
    EXPECT_TRUE(device.sink->write("x", 1));
  }
}

TEST_F(Win32Files, AFolderIsNoInputAndAMissingFolderNoOutput) {
  CreateDirectoryW(L"folder", nullptr);
  Win32Platform& files = platform({L"folder", L"folder", L"missing\\out.txt", L"missing.txt"});
  OpenedInput folder_in = files.open_input(arg(1));
  EXPECT_FALSE(folder_in.source);
  // Windows only reports a refused access for a folder; error_failure then finds the directory
  // attribute under that name.
  EXPECT_EQ(FailureCause::is_a_folder, folder_in.failure.cause);
  OpenedOutput folder_out = files.open_output(arg(2), {});
  EXPECT_FALSE(folder_out.sink);
  EXPECT_EQ(FailureCause::is_a_folder, folder_out.failure.cause);
  OpenedOutput in_missing_folder = files.open_output(arg(3), {});
  EXPECT_FALSE(in_missing_folder.sink);
  // The same kind of error has two meanings: open_output passes creating = true, so a path not
  // found means the folder is missing, while for the input below it means the file is.
  EXPECT_EQ(FailureCause::no_such_folder, in_missing_folder.failure.cause);
  OpenedInput missing = files.open_input(arg(4));
  EXPECT_FALSE(missing.source);
  EXPECT_EQ(FailureCause::no_such_file, missing.failure.cause);
}

// Each code the table knows, and one it does not, which keeps its number.
TEST_F(Win32Files, ErrorCodesBecomeTheProgramsOwnCauses) {
  // The rows with ERROR_ACCESS_DENIED are settled by what is on the disk, so both names must
  // exist; the other rows leave the name empty.
  CreateDirectoryW(L"folder", nullptr);
  dir_.write("file.txt", "x");
  struct Case {
    DWORD error;
    std::wstring name;
    bool creating;
    FailureCause cause;
  };
  const Case cases[] = {
      {ERROR_FILE_NOT_FOUND, L"", false, FailureCause::no_such_file},
      {ERROR_PATH_NOT_FOUND, L"", false, FailureCause::no_such_file},
      {ERROR_PATH_NOT_FOUND, L"", true, FailureCause::no_such_folder},
      {ERROR_ACCESS_DENIED, L"file.txt", false, FailureCause::permission_denied},
      {ERROR_ACCESS_DENIED, L"folder", true, FailureCause::is_a_folder},
      {ERROR_DISK_FULL, L"", false, FailureCause::disk_full},
      {ERROR_HANDLE_DISK_FULL, L"", false, FailureCause::disk_full},
      {ERROR_WRITE_PROTECT, L"", true, FailureCause::read_only_disk},
      {ERROR_FILENAME_EXCED_RANGE, L"", false, FailureCause::name_too_long},
      {ERROR_INVALID_NAME, L"", false, FailureCause::name_not_valid},
      {ERROR_SHARING_VIOLATION, L"", false, FailureCause::in_use},
      {ERROR_CRC, L"", false, FailureCause::device_error},
      {ERROR_NOT_ENOUGH_MEMORY, L"", false, FailureCause::unknown},
  };
  for (const Case& c : cases) {
    FileFailure failure = error_failure(c.error, c.name, c.creating);
    EXPECT_EQ(c.cause, failure.cause) << c.error;
    // Holds for every row, so a cause of unknown can still be told by its number.
    EXPECT_EQ(static_cast<long>(c.error), failure.system_code);
  }
}

TEST_F(Win32Files, ANameOutsideTheCodePageOpensAsTyped) {
  const std::wstring korean = L"\uD55C\uAE00.txt", german = L"K\u00E4se.txt";
  Win32Platform& files = platform({german, korean});
  // Each character that code page 932 lacks becomes one question mark: the ä gives one, the two
  // Hangul syllables give two. A Windows file name can't contain a question mark, so the opens
  // below succeed only because the name is found by its argument number.
  EXPECT_BYTES("K?se.txt", arg(1).text);
  EXPECT_BYTES("??.txt", arg(2).text);
  for (int k : {1, 2}) {
    OpenedOutput output = files.open_output(arg(k), {});
    ASSERT_TRUE(output.sink);
    EXPECT_TRUE(output.sink->write("x", 1));
  }
  // Asked with the original wide words, to show that the names reached the disk whole.
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(german.c_str()));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(korean.c_str()));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(L"K?se.txt"));
}

}  // namespace
}  // namespace dictprep
