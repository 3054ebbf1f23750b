// Writing the saved report: exact bytes, replacement, every failure reported, and a failed
// save that leaves the old file as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileFaults.h"
#include "FileReplace.h"
#include "Strings.h"
#include "Unprivileged.h"

using platform::FileCalls;
using platform::ReplaceFileContents;
using platform::TStringList;

namespace {

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/textfile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  std::string dir_;
};

}  // namespace

TEST_F(TextFileTest, writesExactlyTheReportTextInShiftJisWithCrLf) {
  TStringList report;
  report.Add("");
  report.Add("ABC");
  ASSERT_TRUE(ReplaceFileContents(Path("out.txt"), report.Text()));
  EXPECT_EQ(Contents(Path("out.txt")), std::string("\r\nABC\r\n", 7));

  // Double-byte text and a long line are written as they are, with no break inside.
  TStringList japanese;
  japanese.Add("\x83\x81\x81\x5B\x83\x4A" + std::string(300, 'x'));
  ASSERT_TRUE(ReplaceFileContents(Path("jp.txt"), japanese.Text()));
  EXPECT_EQ(Contents(Path("jp.txt")), japanese.Text());
}

TEST_F(TextFileTest, replacesALongerFileLeavingNothingOfIt) {
  { std::ofstream(Path("old.txt")) << std::string(5000, 'o'); }
  ASSERT_TRUE(ReplaceFileContents(Path("old.txt"), "new\r\n"));
  EXPECT_EQ(Contents(Path("old.txt")), "new\r\n");
}

TEST_F(TextFileTest, reportsEveryFailure) {
  EXPECT_FALSE(ReplaceFileContents("/dev/full", "ABC\r\n")) << "short write";
  EXPECT_FALSE(ReplaceFileContents(Path("missing/out.txt"), "ABC\r\n")) << "no such directory";
  EXPECT_FALSE(ReplaceFileContents("/proc/version", "ABC\r\n")) << "read-only place";
  EXPECT_FALSE(ReplaceFileContents(dir_, "ABC\r\n")) << "a directory";
  EXPECT_FALSE(ReplaceFileContents("", "ABC\r\n")) << "empty name";
  ASSERT_EQ(symlink("b.txt", Path("a.txt").c_str()), 0);
  ASSERT_EQ(symlink("a.txt", Path("b.txt").c_str()), 0);
  EXPECT_FALSE(ReplaceFileContents(Path("a.txt"), "ABC\r\n")) << "a loop of links";
}

// As a user whom permissions stop (root is not stopped): the same save succeeds in a folder
// that everyone may write to.
TEST_F(TextFileTest, reportsADirectoryWithoutWritePermission) {
  ASSERT_TRUE(fixture::OpenToOthers(dir_));
  ASSERT_EQ(mkdir(Path("locked").c_str(), 0555), 0);
  ASSERT_EQ(mkdir(Path("open").c_str(), 0777), 0);
  ASSERT_EQ(chmod(Path("open").c_str(), 0777), 0);  // whatever the umask
  EXPECT_EQ(fixture::AsUnprivilegedUser([this]() -> std::string {
              if (!ReplaceFileContents(Path("open/out.txt"), "ABC\r\n"))
                return "no save in the open folder";
              if (ReplaceFileContents(Path("locked/out.txt"), "ABC\r\n"))
                return "saved in the locked folder";
              return "";
            }),
            "");
  EXPECT_TRUE(std::filesystem::is_empty(Path("locked")));
}

namespace {

// The names in Dir, sorted.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A report of Lines lines, each 40 bytes with its CR LF.
std::string LongReport(int lines) {
  TStringList report;
  for (int i = 0; i < lines; ++i) {
    char line[40];
    std::snprintf(line, sizeof line, "%05XH  : %-28s", i, "ENTRY LINE");
    report.Add(line);
  }
  return report.Text();
}

const std::string kOldReport = LongReport(68) + "OLD";  // 2,723 bytes, not a new report's form

}  // namespace

// A disk that fills up part-way through the write: the old file is exactly as it was, with
// its permission bits, a new name stays free, and no temporary file is left in the folder.
TEST_F(TextFileTest, aFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
  const std::string text = LongReport(2000);
  InjectedFaults faults;
  FileCalls.Write = fault::FillingWrite;
  for (const size_t room : {size_t{0}, size_t{4096}, text.size() - 1}) {
    { std::ofstream(Path("old.txt"), std::ios::binary) << kOldReport; }
    ASSERT_EQ(chmod(Path("old.txt").c_str(), 0640), 0);
    fault::WriteRoom = room;
    EXPECT_FALSE(ReplaceFileContents(Path("old.txt"), text)) << room;
    EXPECT_EQ(Contents(Path("old.txt")), kOldReport) << room;
    struct stat status;
    ASSERT_EQ(stat(Path("old.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u) << room;

    fault::WriteRoom = room;
    EXPECT_FALSE(ReplaceFileContents(Path("new.txt"), text)) << room;
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"old.txt"}) << room;
  }
}

// The same on a real file system that fills up: a 64 KiB tmpfs, which needs the right to
// mount (root, as in CI). The space of the abandoned temporary file comes back, so a report
// that fits is saved afterwards.
TEST_F(TextFileTest, aFileSystemThatFillsUpKeepsTheOldFile) {
  const std::string small = Path("small");
  ASSERT_EQ(mkdir(small.c_str(), 0755), 0);
  if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  struct Unmount {
    std::string at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{small};
  const std::string old = small + "/report.txt";
  { std::ofstream(old, std::ios::binary) << kOldReport; }
  const std::string text = LongReport(2000);  // 80,000 bytes

  EXPECT_FALSE(ReplaceFileContents(old, text));
  EXPECT_EQ(Contents(old), kOldReport);
  EXPECT_FALSE(ReplaceFileContents(small + "/new.txt", text));
  EXPECT_EQ(Names(small), std::vector<std::string>{"report.txt"});

  const std::string fits = LongReport(1000);
  EXPECT_TRUE(ReplaceFileContents(old, fits));
  EXPECT_EQ(Contents(old), fits);
  EXPECT_EQ(Names(small), std::vector<std::string>{"report.txt"});
}

// A replaced file keeps its permission bits, a new one gets those of any new file, and a
// link stays a link to the file that now holds the report.
TEST_F(TextFileTest, keepsPermissionBitsAndLinks) {
  { std::ofstream(Path("private.txt")) << kOldReport; }
  ASSERT_EQ(chmod(Path("private.txt").c_str(), 0604), 0);
  ASSERT_TRUE(ReplaceFileContents(Path("private.txt"), "new\r\n"));
  struct stat status;
  ASSERT_EQ(stat(Path("private.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0604u);

  const int reference = open(Path("reference").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  ASSERT_GE(reference, 0);
  close(reference);
  struct stat expected;
  ASSERT_EQ(stat(Path("reference").c_str(), &expected), 0);
  ASSERT_TRUE(ReplaceFileContents(Path("fresh.txt"), "new\r\n"));
  ASSERT_EQ(stat(Path("fresh.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, expected.st_mode & 07777);

  ASSERT_EQ(mkdir(Path("real").c_str(), 0755), 0);
  { std::ofstream(Path("real/target.txt")) << kOldReport; }
  ASSERT_EQ(symlink("real/target.txt", Path("link.txt").c_str()), 0);
  ASSERT_TRUE(ReplaceFileContents(Path("link.txt"), "linked\r\n"));
  ASSERT_EQ(lstat(Path("link.txt").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(Contents(Path("real/target.txt")), "linked\r\n");
  EXPECT_EQ(Names(Path("real")), std::vector<std::string>{"target.txt"});
}

// Where no new file can take the file's name but the file itself is writable, the file is
// written in place, once its new length is reserved: all of the new report or, when the
// disk cannot reserve it, nothing; a write that fails part-way puts the old content back.
TEST_F(TextFileTest, writesInPlaceWhereNoNewFileCanTakeTheName) {
  InjectedFaults faults;
  const platform::SystemFileCalls real = FileCalls;
  struct Way {
    const char* claim;
    int (*open)(const char*, int, mode_t);
    int (*rename)(const char*, const char*);
    bool newNameSaved;  // whether a name that does not exist yet can be saved
  };
  const Way ways[] = {
      {"the folder takes no new file", fault::NoNewFile, real.Rename, false},
      {"the folder refuses the rename", real.Open, fault::RefusedRename, true},
      {"no unnamed file, and every hidden name is taken", fault::NoFreeName, real.Rename, false},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.claim);
    FileCalls = real;
    FileCalls.Open = way.open;
    FileCalls.Rename = way.rename;
    for (const std::string& text : {std::string("short\r\n"), LongReport(200)}) {
      { std::ofstream(Path("old.txt"), std::ios::binary) << kOldReport; }
      EXPECT_TRUE(ReplaceFileContents(Path("old.txt"), text));
      EXPECT_EQ(Contents(Path("old.txt")), text);
    }
    EXPECT_EQ(ReplaceFileContents(Path("new.txt"), "new\r\n"), way.newNameSaved);
    std::filesystem::remove(Path("new.txt"));
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"old.txt"});
  }

  FileCalls = real;
  FileCalls.Open = fault::NoNewFile;
  FileCalls.Fallocate = fault::NoRoomToReserve;
  { std::ofstream(Path("old.txt"), std::ios::binary) << kOldReport; }
  EXPECT_FALSE(ReplaceFileContents(Path("old.txt"), LongReport(200)));
  EXPECT_EQ(Contents(Path("old.txt")), kOldReport);

  FileCalls.Fallocate = real.Fallocate;
  FileCalls.Write = fault::FillingWrite;
  for (const size_t room : {size_t{0}, size_t{100}, size_t{4096}}) {
    fault::WriteRoom = room;
    EXPECT_FALSE(ReplaceFileContents(Path("old.txt"), LongReport(200))) << room;
    EXPECT_EQ(Contents(Path("old.txt")), kOldReport) << room;
  }
}

// A file size limit stops the write of a file in place (the folder takes no new file)
// part-way: the file is put back byte for byte. In a child process, whose limit goes with
// it; the limit's signal is ignored, so the write fails instead.
TEST_F(TextFileTest, aFileSizeLimitPartWayLeavesTheFileAsItWas) {
  { std::ofstream(Path("old.txt"), std::ios::binary) << kOldReport; }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileCalls.Open = fault::NoNewFile;
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8192, 8192};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    _exit(ReplaceFileContents(Path("old.txt"), LongReport(2000)) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save must fail";
  EXPECT_EQ(Contents(Path("old.txt")), kOldReport);
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"old.txt"});
}

// A file with a second name is written in place, so both names lead to the new report.
TEST_F(TextFileTest, keepsTheOtherNamesOfAFile) {
  { std::ofstream(Path("old.txt"), std::ios::binary) << kOldReport; }
  ASSERT_EQ(link(Path("old.txt").c_str(), Path("second.txt").c_str()), 0);
  ASSERT_TRUE(ReplaceFileContents(Path("old.txt"), "new\r\n"));
  EXPECT_EQ(Contents(Path("second.txt")), "new\r\n");
  struct stat status;
  ASSERT_EQ(stat(Path("old.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_nlink, 2u);
}

// A save killed while it writes leaves no file behind: neither a half-written new name nor a
// hidden temporary file, and the old file as it was. The child stops in its first write.
TEST_F(TextFileTest, aKilledSaveLeavesNothingBehind) {
  const int unnamed = open(dir_.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (unnamed < 0) GTEST_SKIP() << "this file system has no unnamed files";
  close(unnamed);
  { std::ofstream(Path("old.txt"), std::ios::binary) << kOldReport; }
  for (const char* name : {"old.txt", "new.txt"}) {
    SCOPED_TRACE(name);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      static int readyFd = -1;
      readyFd = ready[1];
      FileCalls.Write = [](int handle, const void* buffer, size_t count) -> ssize_t {
        const ssize_t put = ::write(handle, buffer, std::min<size_t>(count, 4096));
        (void)::write(readyFd, "w", 1);
        for (;;) pause();
        return put;
      };
      ReplaceFileContents(Path(name), LongReport(100000));
      _exit(0);
    }
    close(ready[1]);
    char got = 0;
    EXPECT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"old.txt"});
    EXPECT_EQ(Contents(Path("old.txt")), kOldReport);
  }
}

namespace {

// An access control list that also lets nobody read and write: the xattr form, version 2,
// then (tag, permissions, id) entries in tag order.
std::string AclGivingNobodyRw() {
  struct Entry {
    uint16_t tag, perm;
    uint32_t id;
  };
  const uint32_t none = 0xFFFFFFFF;
  const Entry entries[] = {{0x01, 6, none},
                           {0x02, 6, fixture::kUnprivilegedId},
                           {0x04, 4, none},
                           {0x10, 6, none},
                           {0x20, 4, none}};
  std::string acl(4, '\0');
  acl[0] = 2;
  for (const Entry& e : entries) acl.append(reinterpret_cast<const char*>(&e), sizeof e);
  return acl;
}

std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t got = getxattr(path.c_str(), name, value, sizeof value);
  return got < 0 ? std::string() : std::string(value, static_cast<size_t>(got));
}

}  // namespace

// A file replaced by a new one keeps its user extended attributes and its access control
// list. Needs a file system with user attributes: the test's folder, or else one in the
// build tree (the working folder).
TEST_F(TextFileTest, keepsExtendedAttributesAndTheAccessControlList) {
  std::string dir = dir_;
  const auto takesUserAttributes = [](const std::string& folder) {
    const std::string probe = folder + "/probe";
    { std::ofstream(probe) << "x"; }
    const bool takes = setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    std::filesystem::remove(probe);
    return takes;
  };
  std::string local;
  if (!takesUserAttributes(dir)) {
    char pattern[] = "textfile-xattr-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    local = dir = std::filesystem::absolute(pattern).string();
    ASSERT_TRUE(takesUserAttributes(dir)) << "no file system here takes user attributes";
  }
  const std::string file = dir + "/report.txt";
  { std::ofstream(file, std::ios::binary) << kOldReport; }
  const std::string acl = AclGivingNobodyRw();
  ASSERT_EQ(setxattr(file.c_str(), "user.origin", "camera", 6, 0), 0);
  ASSERT_EQ(setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
  struct stat before;
  ASSERT_EQ(stat(file.c_str(), &before), 0);

  ASSERT_TRUE(ReplaceFileContents(file, "new\r\n"));
  EXPECT_EQ(Contents(file), "new\r\n");
  EXPECT_EQ(Attribute(file, "user.origin"), "camera");
  EXPECT_EQ(Attribute(file, "system.posix_acl_access"), acl);
  struct stat after;
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  if (!local.empty()) std::filesystem::remove_all(local);
}

// Saving never gets round a permission. An ordinary saver in a folder open to all replaces
// only a file that it may write, and keeps its owner by writing it in place where the new
// file could not be given to that owner; root keeps another user's file as that user's.
TEST_F(TextFileTest, keepsTheOwnerAndNeverGetsRoundAPermission) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to set up another user's files";
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  struct Case {
    const char* claim;
    uid_t owner;
    mode_t mode;
    bool byNobody;  // saved by nobody, else by root
    bool saved;
  };
  const uid_t nobody = fixture::kUnprivilegedId;
  const Case cases[] = {
      {"root's file that all may write is written in place", 0, 0666, true, true},
      {"root's read-only file is refused", 0, 0444, true, false},
      {"root's file that only its group may write is refused", 0, 0664, true, false},
      {"nobody's own read-only file is refused", nobody, 0444, true, false},
      {"root keeps nobody's file as nobody's", nobody, 0640, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    const std::string file = Path("report.txt");
    { std::ofstream(file, std::ios::binary) << kOldReport; }
    ASSERT_EQ(chown(file.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    const auto save = [&] { return ReplaceFileContents(file, "new\r\n"); };
    if (c.byNobody) {
      const std::string expected = c.saved ? "" : "refused";
      EXPECT_EQ(fixture::AsUnprivilegedUser([&] { return save() ? "" : std::string("refused"); }),
                expected);
    } else {
      EXPECT_EQ(save(), c.saved);
    }
    EXPECT_EQ(Contents(file), c.saved ? "new\r\n" : kOldReport);
    struct stat status;
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, c.owner);
    EXPECT_EQ(status.st_gid, c.owner);
    EXPECT_EQ(status.st_mode & 07777, c.mode);
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"report.txt"});
    std::filesystem::remove(file);
  }
}

// A pipe given as the name is written as it is and stays a pipe; without a reader the save
// fails at once instead of waiting for one.
TEST_F(TextFileTest, aPipeIsWrittenAsItIsAndStaysAPipe) {
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ReplaceFileContents(Path("pipe"), "ABC\r\n")) << "no reader";

  const int reader = open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(ReplaceFileContents(Path("pipe"), "ABC\r\n"));
  char got[16] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 5);
  EXPECT_STREQ(got, "ABC\r\n");
  close(reader);
  struct stat status;
  ASSERT_EQ(lstat(Path("pipe").c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"pipe"});
}
