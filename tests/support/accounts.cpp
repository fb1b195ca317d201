/*
 * Looks up, becomes and creates system accounts for tests run as root, through libc calls and
 * through groupadd, useradd, userdel, groupdel and setfacl run by RunProgram, whose empty result
 * counts as success. FindAccount gathers the uid, gid and groups that BecomeAccount applies.
 * ThrowawayUser makes its team group before its user and removes both when it goes; WhyNoAcls
 * tries SetAcl on a probe file.
 */
#include "accounts.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <fstream>

#include "run_program.h"

std::optional<Account> FindAccount(const std::string& name) {
  char buffer[4096];
  struct passwd entry {}, *found = nullptr;
  // A lookup error and an absent name (zero return, null found) both give none, as does an entry
  // too big for the 4096-byte buffer.
  if (getpwnam_r(name.c_str(), &entry, buffer, sizeof buffer, &found) != 0 || !found) return std::nullopt;
  Account account{name, found->pw_uid, found->pw_gid, std::vector<gid_t>(256)};
  int count = static_cast<int>(account.groups.size());
  // This fails when the user is in more than the 256 groups reserved; on success count holds how
  // many were filled in.
  if (getgrouplist(found->pw_name, found->pw_gid, account.groups.data(), &count) < 0) return std::nullopt;
  account.groups.resize(static_cast<size_t>(count));
  return account;
}

gid_t GroupId(const std::string& name) {
  const struct group* found = getgrnam(name.c_str());
  return found ? found->gr_gid : static_cast<gid_t>(-1);
}

bool BecomeAccount(const Account& account) {
  // Groups and gid must change while the uid is still root's; a failure stops the chain, perhaps
  // after earlier calls took effect.
  return setgroups(account.groups.size(), account.groups.data()) == 0 &&
         setresgid(account.gid, account.gid, account.gid) == 0 && setresuid(account.uid, account.uid, account.uid) == 0;
}

ThrowawayUser::ThrowawayUser(const std::string& name, const std::string& team) : name_(name), team_(team) {
  why_not_ = RunProgram({"groupadd", team});
  team_made_ = why_not_.empty();
  if (!team_made_) return;
  why_not_ = RunProgram({"useradd", "-M", "-U", "-G", team, "-d", "/nonexistent", "-s", "/usr/sbin/nologin", name});
  user_made_ = why_not_.empty();
}

ThrowawayUser::~ThrowawayUser() {
  if (user_made_) {
    RunProgram({"userdel", name_});
    RunProgram({"groupdel", name_});  // where userdel left the user's own group
  }
  if (team_made_) RunProgram({"groupdel", team_});
}

std::string SetAcl(const std::string& path, const std::string& acl) {
  const std::string why = RunProgram({"setfacl", "--set", acl, path});
  return why.empty() ? "" : "setfacl --set " + acl + " " + path + " failed: " + why;
}

std::string WhyNoAcls(const std::string& folder) {
  if (!RunProgram({"setfacl", "--version"}).empty()) return "no setfacl here (Debian's acl package)";
  const std::string probe = folder + "/acl-probe";
  std::ofstream(probe).put('\n');
  std::string why = SetAcl(probe, "u::rw,u:root:rw,g::r,m::rw,o::r");
  if (!why.empty()) why = "this filesystem takes no ACLs: " + why;
  unlink(probe.c_str());
  return why;
}
