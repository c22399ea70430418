#include "errno_failure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace dictprep {
namespace {

// Each errno the table knows, and one it does not, which keeps its number.
TEST(ErrnoFailure, ErrnoValuesBecomeTheProgramsOwnCauses) {
  struct Case {
    int error;
    bool creating;
    FailureCause cause;
  };
  const Case cases[] = {
      {ENOENT, false, FailureCause::no_such_file},
      {ENOENT, true, FailureCause::no_such_folder},  // the file was to be made in it
      {ENOTDIR, false, FailureCause::no_such_folder},
      {EACCES, false, FailureCause::permission_denied},
      {EPERM, true, FailureCause::permission_denied},
      {EISDIR, true, FailureCause::is_a_folder},
      {ENOSPC, false, FailureCause::disk_full},
      {EDQUOT, false, FailureCause::disk_full},
      {EROFS, true, FailureCause::read_only_disk},
      {ENAMETOOLONG, false, FailureCause::name_too_long},
      {ETXTBSY, true, FailureCause::in_use},
      {EIO, false, FailureCause::device_error},
      {ENOMEM, false, FailureCause::unknown},
  };
  for (const Case& c : cases) {
    FileFailure failure = errno_failure(c.error, c.creating);
    EXPECT_EQ(c.cause, failure.cause) << c.error;
    EXPECT_EQ(c.error, failure.system_code);
  }
}

}  // namespace
}  // namespace dictprep
