/*
 * Works out at start-up where the data is read from and where the player's files go, and creates
 * the player's folder. ResolveLocations tests candidate folders for data/ and graphic/ subfolders.
 * It then picks the user folder from the command line, the portable layout or the XDG data home,
 * and reports failure in Locations::error instead of exiting. ProgramFolder supplies the
 * executable's folder it starts from, and MakeUserFolder creates the folder it chose.
 */
#include "shell/locations.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

#ifndef OSTREL_INSTALLED_DATA_DIR
#define OSTREL_INSTALLED_DATA_DIR "../share/quenmark"
#endif
const char* const kInstalledDataDir = OSTREL_INSTALLED_DATA_DIR;

namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  // A failed stat, such as for a missing path, counts as not a folder; stat follows symlinks, so a
  // link to a folder counts as one.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder holds the game's data when its pictures and its data files are there.
bool HoldsData(const std::string& folder) {
  return IsFolder(folder + "/data") && IsFolder(folder + "/graphic");
}

// The same folder reached by another spelling ("." against the full path, a symlink).
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  // Any error, such as either path missing, gives false and throws nothing.
  return fs::equivalent(a, b, ec) && !ec;
}

std::string Clean(const std::string& path) {
  // Purely textual: "/usr/bin/../share/quenmark" becomes "/usr/share/quenmark" without looking at
  // the disk.
  return fs::path(path).lexically_normal().string();
}

std::string HomeFolder(const char* home) {
  if (home != nullptr && home[0] != '\0') return home;
  // When HOME is unset or empty, the password database entry is tried; if that fails too the
  // result is empty.
  const passwd* entry = getpwuid(getuid());
  if (entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return {};
}

}  // namespace

Locations ResolveLocations(const LocationInputs& in) {
  Locations out;
  std::string tried;
  if (!in.dataDir.empty()) {
    // Asked for by name: falling back to another folder would hide the mistake.
    if (HoldsData(in.dataDir)) out.dataRoot = in.dataDir;
    tried = in.dataDir;
  } else {
    // With the default relative path, program folder "/usr/bin" gives "/usr/share/quenmark".
    const std::string shared = Clean(in.programDir + "/" + in.installedDataDir);
    // The executable's own folder is tried first, so a copy unpacked together with its data uses
    // that data.
    if (HoldsData(in.programDir)) {
      out.dataRoot = in.programDir;
    } else if (HoldsData(shared)) {
      out.dataRoot = shared;
    }
    // Both folders tried go into the error message.
    tried = in.programDir + " and " + shared;
  }
  if (out.dataRoot.empty()) {
    out.error = "ostrel: cannot find the game's data (graphic/ and data/) in " + tried;
    return out;
  }

  // Compared by identity rather than by text, so a --data-dir that names the executable's folder
  // by another spelling also counts as portable.
  out.portable = SameFolder(out.dataRoot, in.programDir);
  if (!in.userDir.empty()) {
    out.userRoot = in.userDir;
  } else if (out.portable) {
    out.userRoot = out.dataRoot;
  } else {
    // The XDG rules: a relative XDG_DATA_HOME is invalid and ignored.
    const char* xdg = in.xdgDataHome;
    // For example XDG_DATA_HOME "/srv/xdg" gives "/srv/xdg/quenmark"; "data" or an empty value
    // falls through to the home folder.
    if (xdg != nullptr && xdg[0] == '/') {
      out.userRoot = std::string(xdg) + "/quenmark";
    } else {
      const std::string home = HomeFolder(in.home);
      if (home.empty()) {
        out.error = "ostrel: cannot find a home folder for the player's files (set HOME or use --user-dir)";
        return out;
      }
      out.userRoot = home + "/.local/share/quenmark";
    }
  }
  return out;
}

std::string ProgramFolder(const char* argv0) {
  char buffer[4096];
  // One byte of the buffer is kept back, and only the returned length n is used. On failure n is
  // -1, and argv0 is used instead.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  std::string path;
  if (n > 0) {
    path.assign(buffer, static_cast<size_t>(n));
  } else if (argv0 != nullptr) {
    path = argv0;
  }
  const size_t slash = path.find_last_of('/');
  // A bare name like "ostrel" gives "."; "/ostrel" gives "/"; "/usr/bin/ostrel" gives "/usr/bin".
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool MakeUserFolder(const std::string& folder, std::string* error) {
  // Parents first, each made only for the user as the XDG rules ask of new folders.
  std::string partial;
  // Builds the path one part at a time: "/a/b" gives the parts "/", "a" and "b", and the partial
  // paths "/", "/a" and "/a/b".
  for (const fs::path& part : fs::path(folder).lexically_normal()) {
    partial = partial.empty() ? part.string()
              : partial == "/" ? partial + part.string()
                               : partial + "/" + part.string();
    if (partial.empty() || IsFolder(partial)) continue;
    // EEXIST is let through for a path that appeared in the meantime or is a file; the IsFolder
    // check after the loop catches the file case.
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      if (error != nullptr) *error = partial + ": " + std::strerror(errno);
      return false;
    }
  }
  // Folders that already existed keep their own permissions; only new ones get 0700.
  if (IsFolder(folder)) return true;
  if (error != nullptr) *error = folder + ": not a folder";
  return false;
}
