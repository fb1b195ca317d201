/*
 * Runs part of this very test binary again in a child with an environment of its own and waits for
 * how it ends. The environment is this process's entries, minus those whose name a setting shares,
 * with the settings appended. The child runs only the filtered tests, and its standard output and
 * error both go to the transcript.
 */
#include "child_test_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

extern char** environ;

namespace {

// The name with its '=', so "PATH=" does not match "PATHS=".
std::string NameOf(const std::string& setting) { return setting.substr(0, setting.find('=') + 1); }

}  // namespace

int RunTestsInChild(const std::string& filter, const std::vector<std::string>& settings,
                    const std::string& transcript) {
  std::vector<std::string> environment_texts;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string setting = *entry;
    bool replaced = false;
    for (const std::string& own : settings) replaced = replaced || NameOf(setting) == NameOf(own);
    if (!replaced) environment_texts.push_back(setting);
  }
  environment_texts.insert(environment_texts.end(), settings.begin(), settings.end());
  std::vector<char*> environment;
  // These pointers point into environment_texts, which must not grow after this.
  for (std::string& setting : environment_texts) environment.push_back(setting.data());
  environment.push_back(nullptr);

  std::error_code error;
  std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
  std::string filter_option = "--gtest_filter=" + filter;
  char* arguments[] = {program.data(), filter_option.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Done after the open, so standard error goes to the transcript too.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // A child ended by a signal also gives -1.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
