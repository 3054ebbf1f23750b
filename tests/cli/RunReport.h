#pragma once
// Runs the built exif-report as a subprocess and collects what it printed, and the
// report that the core writes for a file in this process, to compare the two. Each run has a
// fresh home and settings folder, and one that does not end within the limit of every child
// is killed and fails the test.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnalysisRun.h"
#include "ChildWait.h"
#include "FreshHome.h"
#include "ShiftJis.h"

struct ReportRun {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;  // stdout bytes
  std::string err;  // stderr bytes
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The NULL-ended array of pointers into Texts that posix_spawn takes.
inline std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> raw;
  for (std::string& text : texts) raw.push_back(text.data());
  raw.push_back(nullptr);
  return raw;
}

// Starts exif-report with Args and the file actions given, at home in Home; its process id.
inline pid_t SpawnReport(const std::vector<std::string>& args,
                         const posix_spawn_file_actions_t& actions,
                         const fixture::FreshHome& home) {
  std::vector<std::string> argv = {EXIF_REPORT_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> environment = home.Environment();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, EXIF_REPORT_PATH, &actions, nullptr, PointersTo(argv).data(),
                             PointersTo(environment).data());
  if (rc != 0) throw std::runtime_error("cannot start exif-report");
  return pid;
}

// Waits for the exif-report of Args to end; its wait status. One that does not end within
// the limit is killed and fails the test.
inline int WaitForReport(pid_t pid, const std::vector<std::string>& args) {
  int wstatus = 0;
  if (!fixture::WaitForChild(pid, &wstatus)) {
    std::string line;
    for (const std::string& arg : args) line += " " + arg;
    ADD_FAILURE() << "exif-report" << line << " did not end within " << fixture::kChildLimit.count()
                  << " s";
  }
  return wstatus;
}

// Runs exif-report with Args. Stdout goes to StdoutPath when given (e.g. /dev/full),
// otherwise it is collected.
inline ReportRun RunReport(const std::vector<std::string>& args,
                           const std::string& stdoutPath = "") {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string tag = std::to_string(::getpid());
  const std::string outPath = stdoutPath.empty() ? (dir / ("cli-out-" + tag)).string() : stdoutPath;
  const std::string errPath = (dir / ("cli-err-" + tag)).string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const fixture::FreshHome home;
  const pid_t pid = SpawnReport(args, actions, home);
  posix_spawn_file_actions_destroy(&actions);
  const int wstatus = WaitForReport(pid, args);

  ReportRun run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  if (stdoutPath.empty()) {
    run.out = ReadWholeFile(outPath);
    std::filesystem::remove(outPath);
  }
  run.err = ReadWholeFile(errPath);
  std::filesystem::remove(errPath);
  return run;
}

// Where RunReportCombined sends stdout and stderr together.
enum class SharedPlace { File, Terminal };

// Runs exif-report with Args, its stdout and stderr both on one file (as with 2>&1) or on
// one terminal (a pseudo-terminal that passes bytes unchanged), and returns the bytes in
// the order in which that place received them.
inline std::string RunReportCombined(const std::vector<std::string>& args, SharedPlace place) {
  int reader = -1;
  std::string path;
  if (place == SharedPlace::Terminal) {
    reader = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (reader < 0 || ::grantpt(reader) != 0 || ::unlockpt(reader) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    path = ::ptsname(reader);
  } else {
    path = (std::filesystem::temp_directory_path() / ("cli-both-" + std::to_string(::getpid())))
               .string();
  }
  const int place_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOCTTY, 0600);
  if (place_fd < 0) throw std::runtime_error("cannot open " + path);
  if (place == SharedPlace::Terminal) {
    termios raw{};
    ::tcgetattr(place_fd, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(place_fd, TCSANOW, &raw);
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, place_fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, place_fd, STDERR_FILENO);
  const fixture::FreshHome home;
  const pid_t pid = SpawnReport(args, actions, home);
  posix_spawn_file_actions_destroy(&actions);
  ::close(place_fd);

  std::string got;
  if (place == SharedPlace::Terminal) {
    // Read while the program writes; the read fails once its end of the terminal closes. A
    // program that stops writing without ending is left to the wait below.
    const auto deadline = std::chrono::steady_clock::now() + fixture::kChildLimit;
    char buffer[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd watched = {reader, POLLIN, 0};
      const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0) break;
      const ssize_t n = ::read(reader, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    ::close(reader);
  }
  WaitForReport(pid, args);
  if (place == SharedPlace::File) {
    got = ReadWholeFile(path);
    std::filesystem::remove(path);
  }
  return got;
}

// The lines of a report printed with --sjis.
inline std::vector<std::string> SjisLines(const std::string& out) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < out.size();) {
    const size_t end = out.find("\r\n", at);
    lines.push_back(out.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The lines that the core's load-and-validate path appends for File, in this process.
inline std::vector<std::string> CoreReportLines(const std::string& file) {
  return RunPath(file).lines;
}

// Those lines as exif-report prints them: each converted to UTF-8 on its own and ended by
// LF, or, with Sjis, the saved file's bytes.
inline std::string ExpectedOutput(const std::vector<std::string>& lines, bool sjis) {
  std::string out;
  for (const std::string& line : lines)
    out += sjis ? line + "\r\n" : platform::SjisToUtf8(line) + "\n";
  return out;
}
