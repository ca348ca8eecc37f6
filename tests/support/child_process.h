// A piece of a test run in a child process, with its output captured and a deadline: a test of
// something that could hang (a FIFO in place of a file) fails instead of waiting for ever, and
// several processes can work on one data folder at once, or be killed in the middle of a write.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace test {

struct ChildResult {
  int exitCode = -1;  // -1 when it did not exit on its own
  int signal = 0;     // the signal that ended it, if any
  bool timedOut = false;
  std::string out;
  std::string err;
};

class Child {
 public:
  /// Forks; the child runs `body` and exits with its return value, its stdout and stderr going to
  /// the parent. The child leaves with _exit, so nothing of the parent's runs again at its exit.
  explicit Child(const std::function<int()>& body) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return;
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(err[1], STDERR_FILENO);
      for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
      const int code = body();
      std::fflush(nullptr);
      ::_exit(code);
    }
    ::close(out[1]);
    ::close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) Kill();
    for (int fd : {outFd_, errFd_})
      if (fd >= 0) ::close(fd);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }

  /// Ends the child at once (SIGKILL) and collects it.
  void Kill() {
    if (pid_ <= 0 || reaped_) return;
    ::kill(pid_, SIGKILL);
    Reap(nullptr);
  }

  /// Collects the output until the child ends, killing it once `seconds` have passed.
  ChildResult Wait(double seconds = 120.0) {
    ChildResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (outFd_ >= 0 || errFd_ >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        result.timedOut = true;
        ::kill(pid_, SIGKILL);
        break;
      }
      pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
      if (::poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
      Drain(fds[0], outFd_, result.out);
      Drain(fds[1], errFd_, result.err);
    }
    int status = 0;
    Reap(&status);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
  }

 private:
  static void Drain(const pollfd& polled, int& fd, std::string& into) {
    if (fd < 0 || !(polled.revents & (POLLIN | POLLHUP | POLLERR))) return;
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<size_t>(got));
    } else {
      ::close(fd);
      fd = -1;
    }
  }
  void Reap(int* status) {
    int ignored = 0;
    while (::waitpid(pid_, status ? status : &ignored, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }

  pid_t pid_ = -1;
  int outFd_ = -1;
  int errFd_ = -1;
  bool reaped_ = false;
};

/// Runs `body` in a child process and waits for it (see Child).
inline ChildResult RunInChild(const std::function<int()>& body, double seconds = 120.0) {
  return Child(body).Wait(seconds);
}

}  // namespace test
