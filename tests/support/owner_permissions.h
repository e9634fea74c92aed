// Root passes every file mode check: its writes through CAP_DAC_OVERRIDE, its reads and
// searches through CAP_DAC_READ_SEARCH. While an OwnerPermissionsOnly lives, both are out of
// the calling thread's effective set, so a mode bites root (as the owner of what the test
// made) as it bites any player; they stay permitted and come back at the end. For another
// user it changes nothing.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace owner_permissions {

class OwnerPermissionsOnly {
 public:
  OwnerPermissionsOnly() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (syscall(SYS_capget, &header, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    lowered_ = Set(lowered);
  }
  ~OwnerPermissionsOnly() {
    if (lowered_) Set(saved_);
  }
  OwnerPermissionsOnly(const OwnerPermissionsOnly&) = delete;
  OwnerPermissionsOnly& operator=(const OwnerPermissionsOnly&) = delete;

 private:
  static bool Set(__user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
  }

  __user_cap_data_struct saved_[2] = {};
  bool lowered_ = false;
};

}  // namespace owner_permissions
