#pragma once
// Replacing a file's whole content so that a failure never destroys what was there, and
// a success never changes what the file is.

#include <string>
#include <string_view>

namespace platform {

// Makes FileName (native path bytes) hold exactly Bytes, creating it when it does not exist.
// True only when every byte reached the disk. On false the file is exactly as it was, and
// a name that did not exist is still free.
//
// The bytes go to a new file in the same folder, unnamed where the file system allows it
// (otherwise under a hidden name), which is flushed and only then takes FileName, so that a
// save killed on the way leaves nothing behind. A replaced file's owner, group, permission
// bits, user extended attributes and access control list pass to the new file. A symbolic
// link stays a link: the file it leads to is the one replaced.
//
// Saving never gets round a permission: an existing file that cannot be opened for writing
// is refused, whatever the folder allows. Where a new file cannot stand in for the old one
// (the folder takes no new file or refuses the rename, other hard links lead to the file,
// its owner cannot be given away) the file is written in place: its full new length is
// reserved first, its old content kept (up to 256 MiB) and put back should the write fail
// part-way. A pipe or device name is written as it is; a directory and a loop of links are
// refused.
bool ReplaceFileContents(const std::string& FileName, std::string_view Bytes);

}  // namespace platform
