#include "accounts.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

// Runs a shell command quietly; whether it ended well.
bool Quietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::optional<Account> FindAccount(const std::string& name) {
  char buffer[4096];
  struct passwd entry {}, *found = nullptr;
  if (getpwnam_r(name.c_str(), &entry, buffer, sizeof buffer, &found) != 0 || !found) return std::nullopt;
  Account account{name, found->pw_uid, found->pw_gid, std::vector<gid_t>(256)};
  int count = static_cast<int>(account.groups.size());
  if (getgrouplist(found->pw_name, found->pw_gid, account.groups.data(), &count) < 0) return std::nullopt;
  account.groups.resize(static_cast<size_t>(count));
  return account;
}

gid_t GroupId(const std::string& name) {
  const struct group* found = getgrnam(name.c_str());
  return found ? found->gr_gid : static_cast<gid_t>(-1);
}

bool BecomeAccount(const Account& account) {
  return setgroups(account.groups.size(), account.groups.data()) == 0 &&
         setresgid(account.gid, account.gid, account.gid) == 0 && setresuid(account.uid, account.uid, account.uid) == 0;
}

ThrowawayUser::ThrowawayUser(const std::string& name, const std::string& team) : name_(name), team_(team) {
  team_made_ = Quietly("groupadd " + Quoted(team));
  if (!team_made_) {
    why_not_ = "groupadd " + team + " failed";
    return;
  }
  user_made_ = Quietly("useradd -M -U -G " + Quoted(team) + " -d /nonexistent -s /usr/sbin/nologin " + Quoted(name));
  if (!user_made_) why_not_ = "useradd " + name + " failed";
}

ThrowawayUser::~ThrowawayUser() {
  if (user_made_) {
    Quietly("userdel " + Quoted(name_));
    Quietly("groupdel " + Quoted(name_));  // where userdel left the user's own group
  }
  if (team_made_) Quietly("groupdel " + Quoted(team_));
}

std::string SetAcl(const std::string& path, const std::string& acl) {
  if (Quietly("setfacl --set " + Quoted(acl) + " " + Quoted(path))) return {};
  return "setfacl --set " + acl + " " + path + " failed";
}

std::string WhyNoAcls(const std::string& folder) {
  if (!Quietly("command -v setfacl")) return "no setfacl here (Debian's acl package)";
  const std::string probe = folder + "/acl-probe";
  std::ofstream(probe).put('\n');
  std::string why = SetAcl(probe, "u::rw,u:root:rw,g::r,m::rw,o::r");
  if (!why.empty()) why = "this filesystem takes no ACLs: " + why;
  unlink(probe.c_str());
  return why;
}
