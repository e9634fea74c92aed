// Data files below the game folder, the player's own files, and folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/headless.h"
#include "platform/platform.h"
#ifdef OSTREL_WEB
#include "platform/web/web.h"
#endif

namespace {

headless::WriteStep failingWriteStep = headless::WriteStep::Off;

// True, with errno set, when a test has made this step of the atomic write fail.
bool FailedOnPurpose(headless::WriteStep step) {
  if (failingWriteStep != step) return false;
  errno = EIO;
  return true;
}

// Data files are read one at a time; a few at once is plenty.
constexpr int kMaxOpenFiles = 32;
std::FILE* openFiles[kMaxOpenFiles] = {};

std::FILE* FileOf(int handle) {
  if (handle < 1 || handle > kMaxOpenFiles) return nullptr;
  return openFiles[handle - 1];
}

std::string dataRoot;
std::string userRoot;

// `path` below `root`; as it is when there is no root or it is absolute already.
std::string Below(const std::string& root, std::string_view path) {
  std::string normal = NormalizePath(path);
  if (root.empty() || (!normal.empty() && normal[0] == '/')) return normal;
  return root + "/" + normal;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The mode a new file would get: the old file's, else the usual one under the umask.
mode_t ModeFor(const std::string& path) {
  struct stat st{};
  if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = umask(022);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

int OpenFile(const char* path) {
  if (path == nullptr) return 0;
  for (int i = 0; i < kMaxOpenFiles; ++i) {
    if (openFiles[i] != nullptr) continue;
    openFiles[i] = std::fopen(DataPath(path).c_str(), "rb");
    return openFiles[i] != nullptr ? i + 1 : 0;
  }
  return 0;
}

int ReadByte(int file) {
  std::FILE* f = FileOf(file);
  if (f == nullptr) return -1;
  const int c = std::fgetc(f);
  return c == EOF ? -1 : c;
}

int SeekFile(int file, long offset, int origin) {
  std::FILE* f = FileOf(file);
  if (f == nullptr) return -1;
  return std::fseek(f, offset, origin) == 0 ? 0 : -1;
}

long FileSize(const char* path) {
  if (path == nullptr) return -1;
  struct stat st{};
  if (stat(DataPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long>(st.st_size);
}

int IsEndOfFile(int file) {
  std::FILE* f = FileOf(file);
  if (f == nullptr) return 1;
  const int c = std::fgetc(f);
  if (c == EOF) return 1;
  std::ungetc(c, f);
  return 0;
}

int CloseFile(int file) {
  std::FILE* f = FileOf(file);
  if (f == nullptr) return -1;
  openFiles[file - 1] = nullptr;
  return std::fclose(f) == 0 ? 0 : -1;
}

void SetArchiveExtension(const char*) {}
void SetArchiveKey(const char*) {}

std::string NormalizePath(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

void SetDataRoot(std::string folder) { dataRoot = std::move(folder); }
void SetUserRoot(std::string folder) { userRoot = std::move(folder); }
std::string DataPath(std::string_view path) { return Below(dataRoot, path); }
std::string UserPath(std::string_view path) { return Below(userRoot, path); }

std::FILE* OpenLocalFile(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  return std::fopen(UserPath(path).c_str(), mode);
}

bool WriteFileAtomic(const char* path, const void* data, size_t size) {
  if (path == nullptr || (data == nullptr && size > 0)) return false;
  const std::string target = UserPath(path);
  const std::string folder = FolderOf(target);
  std::string temp = target + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = WriteAll(fd, static_cast<const unsigned char*>(data), size);
  ok = ok && fchmod(fd, ModeFor(target)) == 0;
  ok = ok && fsync(fd) == 0 && !FailedOnPurpose(headless::WriteStep::Fsync);
  ok = close(fd) == 0 && !FailedOnPurpose(headless::WriteStep::Close) && ok;
  ok = ok && !FailedOnPurpose(headless::WriteStep::Rename) && std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    // The caller reports errno: the cause, not the clean-up.
    const int cause = errno;
    unlink(temp.c_str());
    errno = cause;
    return false;
  }
  // The rename itself reaches the disk only with the folder.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
#ifdef OSTREL_WEB
  web::PersistUserFiles();  // the browser's files live in memory until written to its store
#endif
  return true;
}

int MakeDirectory(const char* path) {
  if (path == nullptr) return -1;
  if (mkdir(UserPath(path).c_str(), 0777) != 0) return -1;
#ifdef OSTREL_WEB
  web::PersistUserFiles();
#endif
  return 0;
}

bool FileModifiedLocalTime(const char* path, std::tm* out) {
  if (path == nullptr || out == nullptr) return false;
  struct stat st{};
  if (stat(UserPath(path).c_str(), &st) != 0) return false;
  const time_t when = st.st_mtime;
  return localtime_r(&when, out) != nullptr;
}

namespace headless {

void FailWriteStep(WriteStep step) { failingWriteStep = step; }

}  // namespace headless
