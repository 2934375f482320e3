#pragma once

// A tiny tmpfs for tests of a really full disk, mounted in a mount namespace of the test process's own
// so that nothing of it is seen outside or outlives the process. Needs root; without, mounted() is false.

#include <string>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tavelin::testing {

class small_file_system {
public:
    // Mounts `size_kb` KB at the existing folder `where`.
    small_file_system(const std::string& where, int size_kb) : where_(where)
    {
        if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0) return;
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
        const std::string options = "size=" + std::to_string(size_kb) + "k";
        mounted_ = mount("tavelin-test", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~small_file_system()
    {
        if (mounted_) umount2(where_.c_str(), MNT_DETACH);
    }
    small_file_system(const small_file_system&) = delete;
    small_file_system& operator=(const small_file_system&) = delete;

    bool mounted() const { return mounted_; }

private:
    std::string where_;
    bool mounted_ = false;
};

} // namespace tavelin::testing
