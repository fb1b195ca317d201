/*
 * Runs a program without a shell and collects its stdout and stderr through one pipe. It returns
 * "" on a zero exit status, and otherwise an error message that carries the output.
 */
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

std::string RunProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return "no program to run";
  int said[2];
  // O_CLOEXEC keeps these pipe ends out of the child, except for the copies that dup2 places on
  // fds 1 and 2.
  if (pipe2(said, O_CLOEXEC) != 0) return argv[0] + ": no pipe (" + std::strerror(errno) + ")";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, said[1], 1);
  posix_spawn_file_actions_adddup2(&actions, said[1], 2);
  // posix_spawnp takes non-const char*, so the arguments point into owned copies.
  std::vector<std::string> copies = argv;
  std::vector<char*> arguments;
  for (std::string& argument : copies) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write end, or the read below would never see end of file.
  close(said[1]);
  std::string output;
  char block[1024];
  // Reading goes on until end of file or a real error, and is retried when a signal interrupts it.
  for (ssize_t got; (got = read(said[0], block, sizeof block)) > 0 || (got < 0 && errno == EINTR);)
    if (got > 0) output.append(block, static_cast<size_t>(got));
  close(said[0]);
  // A failed spawn returns the error number itself, not through errno.
  if (spawned != 0) return argv[0] + ": " + std::strerror(spawned);
  int status = 0;
  // waitpid is retried on EINTR, so a stray signal does not lose the exit status.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return argv[0] + ": cannot be waited for (" + std::strerror(errno) + ")";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  const std::string end = WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                            : "was ended by signal " + std::to_string(WTERMSIG(status));
  return argv[0] + " " + end + ": " + output;
}
