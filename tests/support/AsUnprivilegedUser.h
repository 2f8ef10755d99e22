#pragma once
// Runs a piece of a test as an unprivileged user ("nobody"), in a child process, and answers
// the text it returns: what a user without the superuser's rights sees (permission bits, the
// sticky bit). A child that cannot drop the rights answers so.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

inline std::string AsUnprivilegedUser(const std::function<std::string()>& run) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe to the child";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string text = "cannot drop the superuser's rights";
    if (::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0)) text = run();
    const ssize_t written = ::write(pipeEnds[1], text.data(), text.size());
    ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return text;
}
