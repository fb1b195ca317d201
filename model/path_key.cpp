#include "model/path_key.h"

#include <unistd.h>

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

bool NamesOneFile(const std::string& a, const std::string& b) {
  return IsSameFile(a, b) || AbsoluteNormalPath(a) == AbsoluteNormalPath(b);
}
