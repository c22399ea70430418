// The child processes of the tests on Windows: the same interface as the
// POSIX one (tests/support/child_process.h), through CreateProcessW and
// pipes. Words and paths are UTF-8. What has no meaning here is left out:
// signals to ignore (Windows has none), and a program killed is killed.
#include "child_process.h"

#include "windows_api.h"
#include <psapi.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace dictprep::testkit {

namespace {

// Reads the last error itself, so `ok` must come straight from the Windows call it judges, with no
// other call in between.
void must(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + std::to_string(GetLastError()));
}

// Converts twice: the first call only counts the UTF-16 units, the second fills a string of that
// size. The four bytes of U+1F600 give two units. Empty text returns early, since a length of 0 is
// an error to the conversion.
std::wstring wide(const std::string& text) {
  if (text.empty()) return {};
  int size = static_cast<int>(text.size());
  int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), units);
  return out;
}

std::string narrow(const std::wstring& text) {
  if (text.empty()) return {};
  int size = static_cast<int>(text.size());
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), bytes, nullptr, nullptr);
  return out;
}

// One word of a command line as the C runtime splits it again.
void append_quoted(std::wstring& line, const std::wstring& word) {
  if (!line.empty()) line += L' ';
  // An empty word needs quotes too, or it would vanish from the line. Backslashes alone need none:
  // they are special only before a quote.
  if (!word.empty() && word.find_first_of(L" \t\"") == std::wstring::npos) {
    line += word;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (wchar_t unit : word) {
    if (unit == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    line.append(unit == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += unit;
  }
  // Backslashes at the end stand before the closing quote, so they are doubled too: `a b\` becomes
  // `"a b\\"`. Otherwise the last one would escape that quote.
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

// The parent's environment and `extra`, as CreateProcessW takes it.
std::wstring environment_block(const std::vector<std::string>& extra) {
  std::wstring block;
  wchar_t* own = GetEnvironmentStringsW();
  // Entries lie end to end, each with its NUL, and an empty one ends the block; the second NUL
  // pushed below the loops writes that end again.
  for (const wchar_t* entry = own; *entry != L'\0'; entry += wcslen(entry) + 1) {
    block.append(entry);
    block.push_back(L'\0');
  }
  FreeEnvironmentStringsW(own);
  for (const std::string& entry : extra) {
    block.append(wide(entry));
    block.push_back(L'\0');
  }
  block.push_back(L'\0');
  return block;
}

struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
};

// A pipe whose `child_end` (read or write) the child inherits.
Pipe make_pipe(bool child_reads) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Pipe pipe;
  must(CreatePipe(&pipe.read, &pipe.write, &inherit, 0), "CreatePipe");
  // CreatePipe made both ends inheritable, so the parent's is taken back. A child holding the
  // write end of its own input would not see that input end.
  SetHandleInformation(child_reads ? pipe.write : pipe.read, HANDLE_FLAG_INHERIT, 0);
  return pipe;
}

void close(HANDLE& handle) {
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  handle = nullptr;
}

// Collects what comes from `from` until its writer closes it, or until
// `limit` bytes have come: then it closes its end, as `| head -c N` does.
void collect(HANDLE from, std::string& into, std::size_t limit) {
  char buffer[65536];
  DWORD got = 0;
  // A read can overshoot the limit, hence the cut below: with a limit of 1, a first read of 500
  // bytes leaves 1. A failed read, as when the last write end is closed, also ends the loop.
  while (into.size() < limit && ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    into.append(buffer, got);
  }
  if (into.size() > limit) into.resize(limit);
  CloseHandle(from);
}

// Owns `to`: closing it tells the child that its input has ended, even when `input` is empty. A
// failed write, as when the child has stopped reading, ends the feeding quietly.
void feed(HANDLE to, const std::string& input) {
  std::size_t fed = 0;
  DWORD done = 0;
  while (fed < input.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(input.size() - fed, 65536));
    if (!WriteFile(to, input.data() + fed, chunk, &done, nullptr)) break;
    fed += done;
  }
  CloseHandle(to);
}

}  // namespace

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const ProcessOptions& options) {
  std::wstring line;
  append_quoted(line, wide(program));
  for (const std::string& arg : args) append_quoted(line, wide(arg));

  Pipe in = make_pipe(true), out = make_pipe(false), err = make_pipe(false);
  HANDLE out_file = nullptr;
  if (!options.out_file.empty()) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // The child writes to this inherited handle directly. The `out` pipe still exists but carries
    // nothing, so `result.out` stays empty.
    out_file = CreateFileW(wide(options.out_file).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    must(out_file != INVALID_HANDLE_VALUE, "CreateFileW");
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.read;
  startup.hStdOutput = out_file != nullptr ? out_file : out.write;
  startup.hStdError = err.write;
  std::wstring environment = environment_block(options.env);
  std::wstring directory = wide(options.directory);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer. With no
  // application name, the program is the line's first word. The flag marks the environment as
  // UTF-16.
  must(CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                      environment.data(), directory.empty() ? nullptr : directory.c_str(), &startup, &process),
       "CreateProcessW");
  close(process.hThread);
  // The child has its own copies now. Were the parent to keep the write ends, the readers would
  // wait forever for the end of the streams.
  close(in.read);
  close(out.write);
  close(err.write);
  close(out_file);

  ProcessResult result;
  // The three streams move at the same time as the wait below. Served in turn, a child blocked on
  // a full pipe could hang the run.
  std::thread feeder(feed, in.write, std::cref(options.input));
  std::thread out_reader(collect, out.read, std::ref(result.out), options.out_closed_after);
  std::thread err_reader(collect, err.read, std::ref(result.err), static_cast<std::size_t>(-1));
  auto patience = std::chrono::duration_cast<std::chrono::milliseconds>(options.patience).count();
  bool killed = WaitForSingleObject(process.hProcess, static_cast<DWORD>(patience)) != WAIT_OBJECT_0;
  if (killed) {
    TerminateProcess(process.hProcess, 1);
    // TerminateProcess only starts the ending; this wait makes sure of it before the exit code is
    // read.
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  feeder.join();
  out_reader.join();
  err_reader.join();
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  PROCESS_MEMORY_COUNTERS memory{};
  // The handle still answers for an ended process, so this comes before CloseHandle. The peak is
  // in bytes: 8388608 gives 8192 KiB.
  if (K32GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory)) {
    result.peak_kib = static_cast<long>(memory.PeakWorkingSetSize / 1024);
  }
  CloseHandle(process.hProcess);
  result.status = killed ? ProcessResult::did_not_end : static_cast<int>(status);
  return result;
}

TempDir::TempDir() {
  wchar_t base[MAX_PATH + 1];
  must(GetTempPathW(MAX_PATH + 1, base) != 0, "GetTempPathW");
  std::random_device random;
  // Draws another number while the name is taken; another error throws, so the loop cannot spin on
  // a folder that can't be written.
  for (;;) {
    std::wstring path = std::wstring(base) + L"dictprep-" + std::to_wstring(random());
    if (CreateDirectoryW(path.c_str(), nullptr)) {
      path_ = narrow(path);
      return;
    }
    must(GetLastError() == ERROR_ALREADY_EXISTS, "CreateDirectoryW");
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The overload with an error code keeps the destructor from throwing; what cannot be removed is
  // left behind.
  std::filesystem::remove_all(std::filesystem::path(wide(path_)), ignored);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  write_file(file(name), bytes);
  return file(name);
}

std::string TempDir::read(const std::string& name) const { return read_file(file(name)); }

bool TempDir::exists(const std::string& name) const {
  return std::filesystem::exists(std::filesystem::path(wide(file(name))));
}

std::string read_file(const std::string& path) {
  // The path goes through `wide` because a narrow one would be read in the ANSI code page. Binary
  // mode keeps CR LF as it is, and a file that does not open reads as empty.
  std::ifstream in(std::filesystem::path(wide(path)), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(std::filesystem::path(wide(path)), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace dictprep::testkit
