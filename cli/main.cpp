// exif-report [--sjis] FILE... | --help | --version: prints the Exif report of each file.

#include <unistd.h>

#include <exception>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ConsoleOutput.h"
#include "ExifReport.h"

using cli::ConsoleOutput;
using cli::ParseCommandLine;
using cli::RunExifReport;

int main(int argc, char** argv) {
  ConsoleOutput console(STDOUT_FILENO, STDERR_FILENO, 1 << 16);
  try {
    // argv[0] is skipped, so only the arguments after the program name are parsed.
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunExifReport(ParseCommandLine(args), console);
  } catch (const std::exception& error) {
    // The console is flushed before the error message is written.
    console.Flush();
    console.Complain(std::string("exif-report: ") + error.what() + "\n");
    // Exit status 1 for any std::exception thrown while parsing or running.
    return 1;
  }
}
