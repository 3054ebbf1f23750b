/*
 * Parses the command line into one action, one optional file and the extended flag. It also turns
 * a given file path into the form the chooser itself would produce.
 */
#include "StartArguments.h"

#include <climits>
#include <cstdlib>

#include "FileIO.h"
#include "FileSystemLists.h"

using platform::FolderOf;
using platform::JoinPath;

StartArguments ParseStartArguments(const std::vector<std::string>& Args) {
  StartArguments start;
  bool optionsEnded = false;
  std::vector<std::string> files;
  for (const std::string& arg : Args) {
    // A lone "-" and the empty string are shorter than two characters, so they count as files.
    // After "--", every argument does.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--extended" || arg == "-x") {
      start.Extended = true;
    } else if (arg == "--help") {
      start.What = StartArguments::Action::Help;
    } else {
      start.What = StartArguments::Action::UsageError;
      start.Error = "unknown option '" + arg + "'";
      return start;
    }
  }
  // --help wins over file errors: "--help a b" gives Help, while "-x a b" gives "more than one
  // file given".
  if (start.What == StartArguments::Action::Help) return start;
  if (files.size() > 1) {
    start.What = StartArguments::Action::UsageError;
    start.Error = "more than one file given";
  } else if (files.size() == 1) {
    start.File = files.front();
    if (start.File.empty()) {
      start.What = StartArguments::Action::UsageError;
      start.Error = "empty file name";
    }
  }
  return start;
}

std::string StartUsageText() {
  return "usage: exif-analyzer [--extended] [FILE]\n"
         "       exif-analyzer --help\n";
}

std::string ChooserPath(const std::string& Path, const std::string& Directory) {
  if (Path.empty()) return Path;
  const std::string full = Path.front() == '/' ? Path : JoinPath(Directory, Path);
  const size_t slash = full.find_last_of('/');
  const std::string name = full.substr(slash + 1);
  char resolved[PATH_MAX];
  // Only the folder goes through realpath, so the file itself need not exist. For example,
  // "x/../y/a.jpg" in "/d" gives "/d/y/a.jpg" when "/d/x" and "/d/y" exist.
  if (realpath(FolderOf(full).c_str(), resolved) == nullptr) return full;
  return JoinPath(resolved, name);
}
