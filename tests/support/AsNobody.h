#pragma once
// Steps run as the user nobody in a child process. Root is refused nothing, so a case
// about a refusal (a file or folder the user may not touch) needs another user when
// the tests run as root.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace lw::test {

inline constexpr uid_t kNobody = 65534;

// What `steps` returned in the child (128 plus the signal if it was killed), or nothing
// where this process cannot become nobody: the caller skips the case with a message.
inline std::optional<int> RunAsNobody(const std::function<int()>& steps) {
  constexpr int kCannotBecome = 125;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kCannotBecome);
    ::_exit(steps());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return std::nullopt;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  if (WEXITSTATUS(status) == kCannotBecome) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace lw::test
