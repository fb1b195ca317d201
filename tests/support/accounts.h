// Users of the system's user database, for tests run as root that act as
// a link's maker: the ids and groups a process of that user has, a
// throwaway user in a throwaway group, and a file's ACL set as setfacl
// writes it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

struct Account {
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> groups;  // primary and supplementary
};

// The account the user database has under `name`; none where it has none.
std::optional<Account> FindAccount(const std::string& name);

// The id of the group `name`, or -1.
gid_t GroupId(const std::string& name);

// Makes this process `account`, with all of its groups; false when it
// may not.
bool BecomeAccount(const Account& account);

// A group `team` and a user `name` with a group of its own and `team` as
// its supplementary group, made with groupadd and useradd and removed when
// this object goes.
class ThrowawayUser {
 public:
  ThrowawayUser(const std::string& name, const std::string& team);
  ~ThrowawayUser();
  ThrowawayUser(const ThrowawayUser&) = delete;
  ThrowawayUser& operator=(const ThrowawayUser&) = delete;
  // Empty when both were made; else why not.
  const std::string& WhyNot() const { return why_not_; }

 private:
  std::string name_, team_;
  bool team_made_ = false, user_made_ = false;
  std::string why_not_;
};

// Gives `path` exactly the access ACL `acl` (setfacl --set, e.g.
// "u::rw,u:daemon:rw,g::r,m::r,o::r"); empty when it did, else why not.
std::string SetAcl(const std::string& path, const std::string& acl);

// Why ACLs cannot be set in `folder` (no setfacl, or a filesystem without
// them); empty where they can.
std::string WhyNoAcls(const std::string& folder);
