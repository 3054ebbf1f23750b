/*
 * Turns the argument list into a CommandLine, in which options and files may come in any order
 * until "--". The first unknown option ends parsing as a usage error. After the loop, help
 * outranks version, and version outranks a missing file. The synopsis and help texts are plain
 * strings, and the help text begins with the synopsis.
 */
#include "CommandLine.h"

namespace cli {

CommandLine ParseCommandLine(const std::vector<std::string>& Args) {
  CommandLine line;
  bool help = false;
  bool version = false;
  bool optionsEnded = false;
  for (const std::string& arg : Args) {
    // A lone "-" or an empty argument is shorter than two bytes and so is a file; after "--", even
    // "--help" is taken as a file.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      line.Files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--sjis") {
      line.Sjis = true;
    } else if (arg == "--extended" || arg == "-x") {
      line.Extended = true;
    } else if (arg == "--json") {
      line.Json = true;
      // JSON output sets Extended as well, so the flag is set whichever of --json and --extended
      // is given.
      line.Extended = true;
    } else if (arg == "--help") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else {
      // Parsing stops here even after an earlier --help, so "--help -z" is a usage error rather
      // than help.
      line.What = CommandLine::Action::UsageError;
      line.Error = "unknown option '" + arg + "'";
      return line;
    }
  }
  // Decided only once every argument is read, so "--version --help" shows help and "--help" alone
  // needs no file.
  if (help) {
    line.What = CommandLine::Action::Help;
  } else if (version) {
    line.What = CommandLine::Action::Version;
  } else if (line.Files.empty()) {
    line.What = CommandLine::Action::UsageError;
    line.Error = "no file given";
  }
  return line;
}

std::string SynopsisText() {
  return "usage: exif-report [--sjis] [--extended] FILE...\n"
         "       exif-report --json FILE...\n"
         "       exif-report --help | --version\n";
}

std::string HelpText() {
  return SynopsisText() +
         "Prints the Exif report of each JPEG file (UTF-8, LF line ends).\n"
         "  --sjis     print the report as saved: Shift-JIS, CR LF line ends\n"
         "  --extended, -x\n"
         "             the extended analysis: Motorola byte order, the whole Exif segment,\n"
         "             the interoperability and GPS directories, every entry named and\n"
         "             decoded, and files of any name read by content: JPEG, TIFF and raw,\n"
         "             HEIF/AVIF, PNG, WebP\n"
         "  --json     the extended analysis of every file as one JSON array (UTF-8):\n"
         "             an object per file with its directories, entries and values;\n"
         "             refusals and errors go into the objects, not to stderr\n"
         "  --help     show this text\n"
         "  --version  show the version\n"
         "Exit status: 0 all files analysed, 1 a file refused or failed, 2 usage error.\n";
}

}  // namespace cli
