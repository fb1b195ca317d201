/*
 * Checks that two programs committing the same files do not interleave. Each forked child becomes
 * its program, writes the files, waits for a byte on its pipe and then commits. The first is
 * handed -SIGSTOP for the nth step of `step` through FailOutputStep. The parent checks that the
 * first is stopped and that the second has not ended within about 0.1 s. It then resumes the first
 * and checks that both exit 0. It returns the faults found, or "" when there are none.
 */
#include "commit_rounds.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "model/commit/commit.h"
#include "model/text_file.h"

namespace {

// The child's side: exits 0 once its set is committed.
[[noreturn]] void CommitInChild(const std::vector<std::string>& names, const std::string& text, int start,
                                OutputStep step, int nth) {
  OutputRun run;
  for (const std::string& name : names) {
    OutputFile out;
    if (!out.Open(name)) _exit(1);
    out.Write(text);
    if (!out.Close()) _exit(1);
  }
  char go;
  // The commit waits for the parent's go, so the files are written before either commit begins.
  if (read(start, &go, 1) != 1) _exit(1);
  if (nth > 0) FailOutputStep(step, nth, -SIGSTOP);
  _exit(run.Commit().Written() ? 0 : 1);
}

}  // namespace

std::string CommitRoundWithTheFirstStopped(const std::vector<std::string>& names, OutputStep step, int nth,
                                           const std::function<bool(int program)>& become,
                                           const std::function<std::string(int program)>& text) {
  pid_t children[2];
  int go[2][2];
  for (int program = 0; program < 2; ++program) {
    if (pipe(go[program]) != 0) return "no pipe";
    children[program] = fork();
    // The parent goes on to fork the next child; the child never returns from CommitInChild.
    if (children[program] != 0) continue;
    if (!become(program)) _exit(2);
    CommitInChild(names, text(program), go[program][0], step, program == 0 ? nth : 0);
  }
  std::string wrong;
  int first = 0, second = 0;
  // WUNTRACED makes waitpid report the stop, not only an exit.
  if (write(go[0][1], "g", 1) != 1 || waitpid(children[0], &first, WUNTRACED) != children[0] || !WIFSTOPPED(first))
    wrong += "the first did not stop in its commit; ";
  if (write(go[1][1], "g", 1) != 1) wrong += "the second did not start; ";
  // The second has had time to commit, were it not kept waiting.
  bool second_ended = false;
  // This polls 100 times, 1 ms apart, without blocking.
  for (int wait = 0; wait < 100 && !second_ended; ++wait) {
    usleep(1000);
    second_ended = waitpid(children[1], &second, WNOHANG) == children[1];
  }
  if (second_ended) wrong += "the second ended while the first stood in its commit; ";
  kill(children[0], SIGCONT);
  // The first is waited on again only if it was stopped.
  if (WIFSTOPPED(first)) waitpid(children[0], &first, 0);
  if (!second_ended) waitpid(children[1], &second, 0);
  for (int program = 0; program < 2; ++program) {
    const int ended = program ? second : first;
    if (!WIFEXITED(ended) || WEXITSTATUS(ended) != 0)
      wrong += "program " + std::to_string(program) + " ended with " + std::to_string(ended) + "; ";
    close(go[program][0]);
    close(go[program][1]);
  }
  return wrong;
}
