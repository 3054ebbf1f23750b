#include "FileReplace.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "FileIO.h"
#include "FileSystemLists.h"

namespace platform {

namespace {

// Symbolic links followed in a row before a name counts as a loop, as the kernel does.
constexpr int kMaxLinks = 40;

// Names tried for a named temporary file before the folder counts as taking no new file.
constexpr int kTemporaryNames = 100;

// The most bytes of an old file kept in memory to put back should writing it in place fail.
constexpr off_t kMaxKeptBytes = off_t{256} << 20;

// Name in Folder, as FolderOf gives it.
std::string Beside(const std::string& Folder, const std::string& Name) {
  return Folder.empty() ? Name : JoinPath(Folder, Name);
}

// The name that FileName's symbolic links lead to, however many there are, so that the file
// at the end of them is replaced and the links stay. Empty when the links go round in a loop.
std::string FinalName(std::string Name) {
  for (int links = 0; links < kMaxLinks; ++links) {
    struct stat status;
    if (::lstat(Name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return Name;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(Name.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target) return std::string();
    const std::string linked(target, static_cast<size_t>(length));
    Name = linked.front() == '/' ? linked : Beside(FolderOf(Name), linked);
  }
  return std::string();
}

// A hidden name in Folder that no file has yet, for the named temporary file.
std::string TemporaryName(const std::string& Folder) {
  static unsigned counter = 0;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".saving-%d-%08x", static_cast<int>(::getpid()),
                static_cast<unsigned>(now) ^ (++counter * 0x9E3779B9u));
  return Beside(Folder, suffix);
}

// The new file that the bytes go to before it takes the old one's name. Where the file
// system offers it, the file has no name until it is complete, so that a save killed on the
// way leaves nothing behind; elsewhere it has a hidden name from the start.
class NewFile {
 public:
  NewFile(const std::string& Folder, mode_t Mode) : folder_(Folder) {
    // An unnamed file is given its name through /proc/self/fd (linking it by its handle
    // alone needs a privilege), so without /proc the file is named from the start.
    if (::access("/proc/self/fd", X_OK) == 0) {
      const char* at = Folder.empty() ? "." : Folder.c_str();
      handle_ = FileCalls.Open(at, O_TMPFILE | O_WRONLY | O_CLOEXEC, Mode);
      if (handle_ >= 0 || !TmpfileRefused(errno)) return;
    }
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
      name_ = TemporaryName(Folder);
      handle_ = FileCalls.Open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
      if (handle_ >= 0 || errno != EEXIST) break;
    }
    if (handle_ < 0) name_.clear();
  }
  ~NewFile() {
    if (handle_ >= 0) ::close(handle_);
    if (!name_.empty()) ::unlink(name_.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  int Handle() const { return handle_; }

  // Writes Bytes and makes them last; false when any of it failed.
  bool Fill(std::string_view Bytes) {
    return WriteAll(handle_, Bytes) == 0 && ::fsync(handle_) == 0;
  }

  // Gives the complete file the name Target, replacing what had it when Replace. False, with
  // Target as it was, when the folder refuses the name.
  bool Publish(const std::string& Target, bool Replace) {
    if (name_.empty()) {
      // An unnamed file can only be linked while it is open. A new name is taken at once;
      // an old one is replaced through a hidden name, as rename needs a name to move: only
      // a save killed between this link and the rename leaves that name behind.
      if (!Replace) return LinkAs(Target);
      if (!LinkAtTemporaryName()) return false;
    }
    ::close(handle_);  // its bytes have reached the disk already
    handle_ = -1;
    if (FileCalls.Rename(name_.c_str(), Target.c_str()) != 0) return false;
    name_.clear();
    return true;
  }

 private:
  // The errors by which a kernel or file system without unnamed files refuses them.
  static bool TmpfileRefused(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
  }

  bool LinkAs(const std::string& Name) {
    char own[64];
    std::snprintf(own, sizeof own, "/proc/self/fd/%d", handle_);
    if (::linkat(AT_FDCWD, own, AT_FDCWD, Name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    // Without /proc; this needs the right to read any file (CAP_DAC_READ_SEARCH).
    return errno == ENOENT && ::linkat(handle_, "", AT_FDCWD, Name.c_str(), AT_EMPTY_PATH) == 0;
  }

  bool LinkAtTemporaryName() {
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
      const std::string name = TemporaryName(folder_);
      if (LinkAs(name)) {
        name_ = name;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  std::string folder_;
  int handle_ = -1;
  std::string name_;  // empty while the file has no name
};

// Copies the extended attributes that belong to what the file is, the user's own (user.*)
// and its access control list, from Old to New. True when there were none to copy.
bool CopyExtendedAttributes(int Old, int New) {
  const ssize_t listed = ::flistxattr(Old, nullptr, 0);
  if (listed < 0) return errno == ENOTSUP;
  std::vector<char> names(static_cast<size_t>(listed) + 1, '\0');
  const ssize_t length = ::flistxattr(Old, names.data(), names.size() - 1);
  if (length < 0) return false;
  for (const char* name = names.data(); name < names.data() + length;
       name += std::strlen(name) + 1) {
    const bool kept =
        std::strncmp(name, "user.", 5) == 0 || std::strcmp(name, "system.posix_acl_access") == 0;
    if (!kept) continue;
    const ssize_t size = ::fgetxattr(Old, name, nullptr, 0);
    if (size < 0) return false;
    std::vector<char> value(static_cast<size_t>(size) + 1);
    const ssize_t got = ::fgetxattr(Old, name, value.data(), value.size() - 1);
    if (got < 0 || ::fsetxattr(New, name, value.data(), static_cast<size_t>(got), 0) != 0) {
      return false;
    }
  }
  return true;
}

// Makes New what the old file open as Old is, but for its content: its owner and group,
// permission bits and extended attributes. False where that cannot be done (only root may
// give a file away), and the file must not be replaced by New.
bool TakeOver(int New, int Old, const struct stat& Status) {
  struct stat now;
  if (::fstat(New, &now) != 0) return false;
  if ((now.st_uid != Status.st_uid || now.st_gid != Status.st_gid) &&
      ::fchown(New, Status.st_uid, Status.st_gid) != 0) {
    return false;
  }
  // After fchown, which clears the set-user-ID and set-group-ID bits, and before the access
  // control list, which sets the group bits itself.
  return ::fchmod(New, Status.st_mode & 07777) == 0 && CopyExtendedAttributes(Old, New);
}

// Reads the whole file open as Handle, of Size bytes, into Bytes.
bool ReadWhole(int Handle, off_t Size, std::string& Bytes) {
  Bytes.resize(static_cast<size_t>(Size));
  size_t done = 0;
  while (done < Bytes.size()) {
    const ssize_t got =
        ::pread(Handle, Bytes.data() + done, Bytes.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

// Puts Kept back as the whole content of the file open as Handle. It writes only within
// the old length, over blocks that the file holds, so it needs no new room on the disk.
void PutBack(int Handle, const std::string& Kept) {
  size_t done = 0;
  while (done < Kept.size()) {
    const ssize_t put =
        ::pwrite(Handle, Kept.data() + done, Kept.size() - done, static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
  (void)::ftruncate(Handle, static_cast<off_t>(Kept.size()));
  (void)::fsync(Handle);
}

// Writes Bytes over the regular file open (for reading and writing) as Handle, whose status
// is Old, keeping the file itself: its owner, links and attributes. The whole new length is
// reserved first, so that a full disk fails before the first old byte is overwritten; the
// old content is kept in memory and put back when the write fails part-way (a file size
// limit, an I/O error). A save killed while it writes still leaves the file part new, part
// old: the old content was only in this process's memory.
bool WriteInPlace(int Handle, const struct stat& Old, std::string_view Bytes) {
  std::string kept;
  if (Old.st_size > kMaxKeptBytes || !ReadWhole(Handle, Old.st_size, kept)) return false;
  if (!Bytes.empty() &&
      FileCalls.Fallocate(Handle, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(Bytes.size())) != 0) {
    return false;
  }
  const bool done = ::lseek(Handle, 0, SEEK_SET) == 0 && WriteAll(Handle, Bytes) == 0 &&
                    ::ftruncate(Handle, static_cast<off_t>(Bytes.size())) == 0 &&
                    ::fsync(Handle) == 0;
  if (!done) PutBack(Handle, kept);
  return done;
}

// Writes Bytes to a pipe or device as it is: opened without waiting for a reader, so that
// without one the save fails at once.
bool WriteAsItIs(const std::string& FileName, std::string_view Bytes) {
  const int handle =
      FileCalls.Open(FileName.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
  if (handle < 0) return false;
  const bool done = ::fcntl(handle, F_SETFL, 0) == 0 && WriteAll(handle, Bytes) == 0;
  return ::close(handle) == 0 && done;
}

void FlushFolder(const std::string& Folder) {
  const int handle =
      ::open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

// A new name: the complete file takes it, or nothing does.
bool SaveNew(const std::string& Target, std::string_view Bytes) {
  const std::string folder = FolderOf(Target);
  NewFile file(folder, 0666);
  if (file.Handle() < 0 || !file.Fill(Bytes) || !file.Publish(Target, false)) return false;
  FlushFolder(folder);
  return true;
}

// An existing regular file, open as Handle (for reading where allowed, and writing), whose
// status is Old. Replaced by a complete new file where that keeps what the file is;
// written in place where the folder takes no new file or the rename would change the file:
// other names link to it, or its owner cannot be given to the new file.
bool Replace(const std::string& Target, int Handle, bool Readable, const struct stat& Old,
             std::string_view Bytes) {
  if (Old.st_nlink <= 1) {
    const std::string folder = FolderOf(Target);
    NewFile file(folder, 0600);
    if (file.Handle() >= 0 && TakeOver(file.Handle(), Handle, Old)) {
      // A disk that fills up fails here, with the old file untouched.
      if (!file.Fill(Bytes)) return false;
      if (file.Publish(Target, true)) {
        FlushFolder(folder);
        return true;
      }
    }
  }
  return Readable && WriteInPlace(Handle, Old, Bytes);
}

}  // namespace

bool ReplaceFileContents(const std::string& FileName, std::string_view Bytes) {
  if (FileName.empty()) return false;
  const std::string target = FinalName(FileName);
  if (target.empty()) return false;

  struct stat status;
  if (::stat(target.c_str(), &status) != 0) {
    return errno == ENOENT && SaveNew(target, Bytes);
  }
  if (S_ISDIR(status.st_mode)) return false;
  // A pipe or a device has no content to lose, and must not become a regular file.
  if (!S_ISREG(status.st_mode)) return WriteAsItIs(target, Bytes);

  // Saving never gets round a permission: a file that the saver may not write is refused,
  // even where the folder would take a new file in its place.
  bool readable = true;
  int handle = FileCalls.Open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY, 0);
  if (handle < 0 && errno == EACCES) {
    readable = false;
    handle = FileCalls.Open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY, 0);
  }
  if (handle < 0) return false;
  struct stat old;
  bool saved = ::fstat(handle, &old) == 0 && S_ISREG(old.st_mode) &&
               Replace(target, handle, readable, old, Bytes);
  saved = ::close(handle) == 0 && saved;
  return saved;
}

}  // namespace platform
