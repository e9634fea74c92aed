/*
 * Runs this same program again as a child process, with its standard output piped back. The first
 * line it prints is the result.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_common.h"

namespace bench {

bool RunSelf(const std::vector<std::string>& args, std::string* line) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::vector<char*> argv;
  std::string name = "ostrel-bench";
  argv.push_back(name.data());
  std::vector<std::string> copies = args;
  // Copies give exec writable strings and keep them alive while argv points into them.
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    // Re-executes the running binary through the Linux /proc link; if exec fails, the child exits
    // with 127.
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(fds[1]);
  char buffer[256] = {};
  FILE* in = fdopen(fds[0], "r");
  // Only the first line is read, at most 255 characters.
  const bool read = in != nullptr && std::fgets(buffer, sizeof buffer, in) != nullptr;
  if (in != nullptr) std::fclose(in);
  int status = 0;
  waitpid(pid, &status, 0);
  // The child is reaped before the check; success needs a line and a normal exit with status zero.
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  *line = buffer;
  return true;
}

}  // namespace bench
