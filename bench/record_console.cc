// record_console <recording> <program> [args...]
// Runs the program with this process's standard streams and writes the
// length of every write() it makes to standard output or standard error to
// `recording`, in order: one 32-bit number per write in the machine's byte
// order, the length with bit 31 set for standard error. The mover replays
// them on /dev/null, where every console print is one write of its own and
// every write is taken whole, so the length asked for is the length written.
// The program runs unchanged, its console still the device it was given: a
// seccomp filter stops it at its console writes alone, for this process to
// read their lengths (ptrace).
// Exits with the program's status, or with 125 when the writes cannot be
// recorded or replayed (the console written by a call other than write()).

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr std::uint32_t error_stream_bit = 1u << 31;
constexpr int cannot_record = 125;

#if defined(__x86_64__)
constexpr std::uint32_t native_arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t native_arch = AUDIT_ARCH_AARCH64;
#else
#error "record_console knows the system call architecture of x86-64 and AArch64 only"
#endif

// The low half of the first argument, the descriptor of every call below.
constexpr std::uint32_t first_argument =
    offsetof(seccomp_data, args) + (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0 : 4);

constexpr std::uint16_t load = BPF_LD | BPF_W | BPF_ABS;
constexpr std::uint16_t jump_if = BPF_JMP | BPF_JEQ | BPF_K;
constexpr std::uint16_t give = BPF_RET | BPF_K;

// Stops the program (for its tracer) at every call that writes to
// descriptor 1 or 2; the other calls run without a stop.
constexpr sock_filter console_writes[] = {
    {load, 0, 0, offsetof(seccomp_data, arch)},
    {jump_if, 1, 0, native_arch},
    {give, 0, 0, SECCOMP_RET_ALLOW},
    {load, 0, 0, offsetof(seccomp_data, nr)},
    {jump_if, 6, 0, SYS_write},
    {jump_if, 5, 0, SYS_writev},
    {jump_if, 4, 0, SYS_pwrite64},
    {jump_if, 3, 0, SYS_pwritev},
    {jump_if, 2, 0, SYS_pwritev2},
    {jump_if, 1, 0, SYS_sendfile},
    {give, 0, 0, SECCOMP_RET_ALLOW},
    {load, 0, 0, first_argument},
    {jump_if, 2, 0, 1},
    {jump_if, 1, 0, 2},
    {give, 0, 0, SECCOMP_RET_ALLOW},
    {give, 0, 0, SECCOMP_RET_TRACE},
};

bool is_seccomp_stop(int status) {
  return WIFSTOPPED(status) && (status >> 8) == (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8));
}

bool is_event_stop(int status) { return WIFSTOPPED(status) && (status >> 16) != 0; }

int exit_code(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

[[noreturn]] void start(char** argv) {
  sock_fprog program{static_cast<unsigned short>(std::size(console_writes)),
                     const_cast<sock_filter*>(console_writes)};
  if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(cannot_record);
  raise(SIGSTOP);  // lets the tracer set its options before the filter is in place
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0) {
    _exit(cannot_record);
  }
  execvp(argv[0], argv);
  _exit(127);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: record_console recording program [args...]\n", stderr);
    return 2;
  }
  std::FILE* recording = std::fopen(argv[1], "wb");
  if (recording == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  // Each stop hands the processor from the program to this process and
  // back; on one processor that is several times cheaper than between two,
  // most of all in a virtual machine.
  cpu_set_t here;
  CPU_ZERO(&here);
  int cpu = sched_getcpu();
  if (cpu >= 0) {
    CPU_SET(static_cast<std::size_t>(cpu), &here);
    (void)sched_setaffinity(0, sizeof here, &here);
  }
  pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) start(argv + 2);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return cannot_record;
  if (ptrace(PTRACE_SETOPTIONS, child, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC)) != 0) {
    std::perror("record_console: ptrace");
    return cannot_record;
  }

  std::vector<std::uint32_t> lengths;
  const char* refused = nullptr;
  int signal_to_pass = 0;
  for (;;) {
    ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal_to_pass)));
    signal_to_pass = 0;
    if (waitpid(child, &status, 0) != child) return cannot_record;
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!is_seccomp_stop(status)) {
      // A signal meant for the program is passed on; the stops of the
      // tracing itself are not.
      if (!is_event_stop(status) && WSTOPSIG(status) != SIGSTOP) signal_to_pass = WSTOPSIG(status);
      continue;
    }
    __ptrace_syscall_info info{};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <= 0 ||
        info.op != PTRACE_SYSCALL_INFO_SECCOMP) {
      refused = "a console write could not be read";
      continue;
    }
    if (info.seccomp.nr != SYS_write) {
      refused = "the console was written by a call other than write()";
      continue;
    }
    std::uint64_t length = info.seccomp.args[2];
    if (length >= error_stream_bit) refused = "a console write of 2 GiB or more";
    auto entry = static_cast<std::uint32_t>(length);
    lengths.push_back(info.seccomp.args[0] == 2 ? entry | error_stream_bit : entry);
  }
  bool written = std::fwrite(lengths.data(), sizeof lengths[0], lengths.size(), recording) == lengths.size();
  if (std::fclose(recording) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  if (refused != nullptr) {
    std::fprintf(stderr, "record_console: %s\n", refused);
    return cannot_record;
  }
  return exit_code(status);
}
