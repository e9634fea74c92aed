// Ways a write of the player's files fails on a real machine, made on purpose for a test.
#pragma once

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/owner_permissions.h"

namespace failed_writes {

enum class Failure {
  DiskFull,        // no file may grow past a few bytes
  FolderRemoved,   // the folder that holds the file is gone
  ReadOnlyFolder,  // no new file in the folder or below it, as on a read-only disk (root
                   // too: see OwnerPermissionsOnly)
  FsyncFails,      // the disk reports an error when the file is flushed,
  CloseFails,      // when it is closed,
  RenameFails      // or when it is renamed over the old one
};

inline const char* Name(Failure f) {
  switch (f) {
    case Failure::DiskFull: return "disk full";
    case Failure::FolderRemoved: return "folder removed";
    case Failure::ReadOnlyFolder: return "read-only folder";
    case Failure::FsyncFails: return "fsync fails";
    case Failure::CloseFails: return "close fails";
    case Failure::RenameFails: return "rename fails";
  }
  return "?";
}

inline headless::WriteStep StepOf(Failure f) {
  switch (f) {
    case Failure::FsyncFails: return headless::WriteStep::Fsync;
    case Failure::CloseFails: return headless::WriteStep::Close;
    case Failure::RenameFails: return headless::WriteStep::Rename;
    default: return headless::WriteStep::Off;
  }
}

// Makes writes into `folder` (an absolute path, possibly the working folder) fail while it
// lives; Repair() (or the destructor) makes them work again, the working folder included.
class FailedWrites {
 public:
  FailedWrites(Failure failure, std::string folder)
      : failure_(failure),
        folder_(std::move(folder)),
        workFolder_(std::filesystem::current_path().string()) {
    switch (failure_) {
      case Failure::DiskFull:
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        {
          rlimit tiny = saved_;
          tiny.rlim_cur = 4;
          setrlimit(RLIMIT_FSIZE, &tiny);
        }
        break;
      case Failure::FolderRemoved: std::filesystem::remove_all(folder_); break;
      case Failure::ReadOnlyFolder:
        readOnly_.push_back(folder_);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
          if (entry.is_directory() && !entry.is_symlink()) readOnly_.push_back(entry.path().string());
        }
        for (const std::string& each : readOnly_) chmod(each.c_str(), 0555);
        ownerOnly_.emplace();
        break;
      default: headless::FailWriteStep(StepOf(failure_)); break;
    }
  }
  ~FailedWrites() { Repair(); }
  FailedWrites(const FailedWrites&) = delete;
  FailedWrites& operator=(const FailedWrites&) = delete;

  void Repair() {
    if (repaired_) return;
    repaired_ = true;
    switch (failure_) {
      case Failure::DiskFull:
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
        break;
      case Failure::FolderRemoved:
        std::filesystem::create_directories(folder_);
        // A removed working folder is made anew: step into the new one.
        if (folder_ == workFolder_ && chdir(folder_.c_str()) != 0) std::abort();
        break;
      case Failure::ReadOnlyFolder:
        ownerOnly_.reset();
        for (const std::string& each : readOnly_) chmod(each.c_str(), 0755);
        break;
      default: headless::FailWriteStep(headless::WriteStep::Off); break;
    }
  }

 private:
  Failure failure_;
  std::string folder_;
  std::string workFolder_;
  rlimit saved_{};
  void (*previousHandler_)(int) = SIG_DFL;
  std::vector<std::string> readOnly_;
  std::optional<owner_permissions::OwnerPermissionsOnly> ownerOnly_;
  bool repaired_ = false;
};

}  // namespace failed_writes
