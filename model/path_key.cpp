#include "model/path_key.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string_view>

#include "model/text_file.h"

namespace {

std::string WorkingFolder() {
  char folder[PATH_MAX];
  if (getcwd(folder, sizeof folder) != nullptr) return folder;
  // Deeper than PATH_MAX: the library walks it up by itself.
  std::error_code failed;
  return std::filesystem::current_path(failed).string();
}

}  // namespace

std::string AbsoluteNormalPath(const std::string& path) {
  const std::string whole = !path.empty() && path[0] == '/' ? path : WorkingFolder() + "/" + path;
  std::string normal;
  normal.reserve(whole.size());
  for (size_t from = 0; from < whole.size();) {
    size_t end = whole.find('/', from);
    if (end == std::string::npos) end = whole.size();
    const std::string_view part(whole.data() + from, end - from);
    if (part == "..") {
      // Above the root is the root.
      normal.resize(normal.rfind('/') == std::string::npos ? 0 : normal.rfind('/'));
    } else if (!part.empty() && part != ".") {
      normal += '/';
      normal += part;
    }
    from = end + 1;
  }
  if (normal.empty()) normal = "/";
  return normal;
}

namespace {

constexpr int kMostLinks = 40;  // as the system's own limit

// A link's text as a path: a relative one from the link's folder.
std::string LinkText(const std::string& link, std::error_code& failed) {
  const std::filesystem::path to = std::filesystem::read_symlink(link, failed);
  return to.is_absolute() ? to.string() : (std::filesystem::path(link).parent_path() / to).string();
}

}  // namespace

bool FollowOutputLinks(const std::string& path, std::string& target, int& error) {
  target = path;
  for (int followed = 0;; ++followed) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    if (followed == kMostLinks) {
      error = ELOOP;
      return false;
    }
    std::error_code failed;
    const std::string to = LinkText(target, failed);
    if (failed) {
      error = failed.value();
      return false;
    }
    target = to;
  }
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FolderAndNameKey(const std::string& path) {
  struct stat folder {};
  if (stat(FolderOf(path).c_str(), &folder) != 0) return AbsoluteNormalPath(path);
  const size_t slash = path.rfind('/');
  // Starts with a digit, where an absolute path starts with a slash: the
  // two kinds never meet.
  return std::to_string(folder.st_dev) + ":" + std::to_string(folder.st_ino) + "/" +
         (slash == std::string::npos ? path : path.substr(slash + 1));
}

namespace {

// The name with its own links followed; a name whose links cannot be
// followed (a loop) stands for itself.
std::string Followed(const std::string& path) {
  std::string target;
  int error = 0;
  return FollowOutputLinks(path, target, error) ? target : path;
}

}  // namespace

bool NamesOneFile(const std::string& a, const std::string& b) {
  if (IsSameFile(a, b)) return true;
  const std::string to_a = Followed(a), to_b = Followed(b);
  const std::string key_a = FolderAndNameKey(to_a), key_b = FolderAndNameKey(to_b);
  // A folder not there yet has no inode: the spelling is all there is.
  if (key_a[0] == '/' || key_b[0] == '/') return AbsoluteNormalPath(to_a) == AbsoluteNormalPath(to_b);
  return key_a == key_b;
}
