#pragma once
// Saves made by an ordinary user. The tests run as root, whom the system
// lets write every file, so the person who saves is another user, in a
// child process.

#include "platform/file_guard.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform_tests {

// The person: an ordinary user (bin) who is one of the workshop's group
// (users), never root.
constexpr uid_t kPerson = 2;
constexpr gid_t kPersonGroup = 2;
constexpr gid_t kSharedGroup = 100; // users

// A colleague (daemon) of the person, one of the workshop's group too.
constexpr uid_t kColleague = 1;
constexpr gid_t kColleagueGroup = 1;

// Runs `what` as the user `uid` of the group `gid` (one of users unless
// told) in a child process, their kept copies in their state folder
// `state`; its answer (0 to 97) is the child's exit status, 99 when the
// child could not become that user and 98 when it did not end by itself.
inline int runAs(uid_t uid, gid_t gid, const std::string& state, const std::function<int()>& what,
                 bool ofUsers = true)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {gid, kSharedGroup};
        const bool became = ::setgroups(ofUsers ? 2 : 1, groups) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
        ::umask(022);
        ::setenv("XDG_STATE_HOME", state.c_str(), 1);
        ::_exit(became ? what() : 99);
    }
    int status = -1;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 98;
    return WEXITSTATUS(status);
}

// Runs `what` with the rights of the user `uid` in `groups` (the first its
// own) in a thread of this process, for work that is nothing but system
// calls on files (a save by open and write or rename, a look with access):
// the kernel checks them exactly as in that user's process. A child process
// costs a sanitized executable a copy of every page it writes, tens of
// milliseconds a time, while the program's own code (which keeps state per
// process, names files by the process and ends it at a kill step) still
// needs runAs. The answer is what() returns, 99 when the thread could not
// become that user.
inline int inThreadAs(uid_t uid, const std::vector<gid_t>& groups, const std::function<int()>& what)
{
    const int dumpable = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
    int answer = 99;
    std::thread([&] {
        // The system calls themselves: the C library's wrappers would give
        // every thread of the process the new rights. Its own umask, as
        // runAs gives the child.
        const bool became = ::unshare(CLONE_FS) == 0 &&
                            ::syscall(SYS_setgroups, groups.size(), groups.data()) == 0 &&
                            ::syscall(SYS_setresgid, groups.front(), groups.front(), groups.front()) == 0 &&
                            ::syscall(SYS_setresuid, uid, uid, uid) == 0;
        if (became) {
            ::umask(022);
            answer = what();
        }
    }).join();
    // A thread's change of user makes the whole process undumpable.
    if (dumpable == 1)
        ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
    return answer;
}

// The same for `uid` of the group `gid`, one of users unless told.
inline int inThreadAs(uid_t uid, gid_t gid, const std::function<int()>& what, bool ofUsers = true)
{
    return inThreadAs(uid, ofUsers ? std::vector<gid_t>{gid, kSharedGroup} : std::vector<gid_t>{gid}, what);
}

// The person (bin), as above.
inline int runAsPerson(const std::string& state, const std::function<int()>& what, bool ofUsers = true)
{
    return runAs(kPerson, kPersonGroup, state, what, ofUsers);
}

// A write's result as the child's answer: 0 written, 10 plus the reason of
// a refusal because the person may not write the file, 1 anything else.
inline int answerOf(const platform::WriteResult& result)
{
    if (result)
        return 0;
    if (result.refusal == platform::WriteRefusal::NotWritable)
        return 10 + static_cast<int>(result.because);
    return 1;
}

// A file or a folder made as root and then given to `uid` of `gid` with
// `mode`, as the workshop's files are.
inline void make(const std::string& path, const std::string& bytes, unsigned mode, uid_t uid, gid_t gid)
{
    ASSERT_TRUE(platform::writeFileAtomic(path, bytes));
    ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

inline void makeFolder(const std::string& path, unsigned mode, uid_t uid, gid_t gid)
{
    ASSERT_TRUE(platform::makeFolders(path));
    ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// The person's and the colleague's own folders in a temporary home, each
// with a private state folder: where a workshop's tests keep what each of
// them keeps.
struct TwoPersons {
    platform::test::TempHome home;
    std::string person = home.file("person");
    std::string personState = person + "/state";
    std::string colleague = home.file("colleague");
    std::string colleagueState = colleague + "/state";
    TwoPersons()
    {
        EXPECT_EQ(::chmod(home.path().c_str(), 0755), 0);
        makeFolder(person, 0755, kPerson, kPersonGroup);
        makeFolder(personState, 0700, kPerson, kPersonGroup);
        makeFolder(colleague, 0755, kColleague, kColleagueGroup);
        makeFolder(colleagueState, 0700, kColleague, kColleagueGroup);
    }
    // The person's kept copies' folder.
    std::string kept() const { return personState + "/sawrill/kept"; }
};

} // namespace platform_tests
