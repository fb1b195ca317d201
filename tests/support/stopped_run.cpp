/*
 * Forks a child that writes the files and commits them with a SIGSTOP armed at one output step.
 * The parent waits for the child to stop, runs at_stop, continues the child and reads its report
 * from a pipe. The report holds a met line, a written line and then the commit's lines.
 */
#include "stopped_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "as_user.h"
#include "model/commit/commit.h"
#include "output_runs.h"

StoppedRun RunStoppedAt(OutputStep step, int nth, const std::vector<std::pair<std::string, std::string>>& files,
                        const std::function<void()>& at_stop, bool vfat, uid_t user, gid_t group, bool from_start,
                        const std::function<void()>& also) {
  StoppedRun run;
  int said[2];
  // If the pipe fails, every field of the result stays false and empty.
  if (pipe(said) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    close(said[0]);
    // Exit status 2 marks a failed change of user, so ended stays false.
    if (user != 0 && !DropToUser(user, group)) _exit(2);
    ActAsVfat(vfat);
    const auto arm = [&] {
      FailOutputStep(step, nth, -SIGSTOP);
      if (also) also();
    };
    if (from_start) arm();
    const OutputCommit commit = CommitOutputs(files, [&] {
      if (!from_start) arm();
    });
    // One line each: whether the step was met, whether all was written,
    // then the commit's lines.
    std::string words = OutputFaultArmed(step) ? "unmet\n" : "met\n";
    words += commit.Written() ? "written\n" : "not written\n";
    for (const std::string& line : commit.lines) words += line + "\n";
    size_t done = 0;
    // Short writes are resumed; exit status 1 marks an incomplete report.
    for (ssize_t put; done < words.size() && (put = write(said[1], words.data() + done, words.size() - done)) > 0;)
      done += static_cast<size_t>(put);
    _exit(done == words.size() ? 0 : 1);
  }
  close(said[1]);
  int status = 0;
  // WUNTRACED also returns when the child stops, not only when it exits.
  waitpid(child, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {
    at_stop();
    kill(child, SIGCONT);
    waitpid(child, &status, 0);
  }
  std::string words;
  char block[4096];
  for (ssize_t got; (got = read(said[0], block, sizeof block)) > 0;) words.append(block, static_cast<size_t>(got));
  close(said[0]);
  run.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  for (size_t from = 0, to; (to = words.find('\n', from)) != std::string::npos; from = to + 1)
    run.lines.push_back(words.substr(from, to - from));
  // With fewer than two lines the child did not report in full, so met and written stay false.
  if (run.lines.size() < 2) return run;
  run.met = run.lines[0] == "met";
  run.written = run.lines[1] == "written";
  run.lines.erase(run.lines.begin(), run.lines.begin() + 2);
  return run;
}
