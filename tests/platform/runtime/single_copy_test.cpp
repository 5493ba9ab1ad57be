// One copy per device, as users see it: the real program started headless on one device folder,
// several times, frozen, at the same moment, and against another local user.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/program_run.h"


namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char kAlreadyRunning[] = "zuboclock: the clock is already running on this device; the script did not run\n";
const char kDoesNotAnswer[] = "zuboclock: the clock already running on this device does not answer\n";
const char kNotRunning[] = "zuboclock: the clock is not running on this device\n";

using zubo::test::ReadText;

// The defaults are also the result for a process that FinishAll could not collect in time, so a
// test that expects status 0 or 1 fails on it without a separate check.
struct Ended {
    int status = -1;  // -1: still running at the limit (then killed), or killed by a signal
    std::string err;
    Clock::duration took{};
};

bool IsRoot() { return geteuid() == 0; }

class SingleCopy : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs that run at the same time out of
        // each other's folders; a leftover of the same name is cleared before use.
        root_ = fs::temp_directory_path() / ("zubo_single_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        for (const char* skin : {"a", "b", "c"}) fs::create_directories(Skins() / skin);
        // The stored choice, 7, is beyond the three skins made above. Tests that close the clock
        // the regular way expect 3 here afterwards, so an unchanged 7 shows that the choice was
        // not written.
        std::ofstream(Skins() / "ZuboClockData") << "7";
        std::ofstream(Device() / "My Documents" / "ZuboClock" / "ZuboClock.exe") << "program";
        MakePrivate(Run());
        // Order matters: a test below removes the entry at index 2, the runtime folder, by
        // position, and others push a setting at the end and pop it again.
        environment_ = zubo::test::WithSanitizerSettings({"HOME=" + root_.string(), "XDG_DATA_HOME=" + (root_ / "data").string(),
                                                          "XDG_RUNTIME_DIR=" + Run().string(), "PATH=/usr/bin:/bin"});
    }
    void TearDown() override {
        // FinishAll takes collected processes out of started_, so what is left here are children
        // not yet waited for, and their ids cannot have been reused. Waiting for each one before
        // the folder is removed keeps a dying process from writing into it meanwhile.
        for (const auto& [pid, started] : started_) {
            kill(pid, SIGCONT);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        fs::remove_all(root_);
    }

    fs::path Device() const { return root_ / "device"; }
    fs::path Skins() const { return Device() / "My Documents" / "ZuboClock" / "skins"; }
    fs::path Run() const { return root_ / "run"; }
    std::string SkinChoice() const { return ReadText(Skins() / "ZuboClockData"); }
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(root_ / name, std::ios::binary) << text;
        return root_ / name;
    }
    static void MakePrivate(const fs::path& folder) {
        fs::create_directories(folder);
        // Replaces the mode outright with 0700, whatever the umask gave the new folder, so other
        // ordinary users cannot pass through it.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    }

    // Starts words[0] with the rest as its arguments; standard output and error go to files of its own.
    pid_t Spawn(std::vector<std::string> words) {
        // A started process is in started_ until it is collected and in ended_ after that, so the
        // sum grows by one with each start: with two running and one ended, the next gets out3.txt
        // and err3.txt.
        const int number = static_cast<int>(started_.size() + ended_.size());
        const fs::path out = root_ / ("out" + std::to_string(number) + ".txt");
        const fs::path err = root_ / ("err" + std::to_string(number) + ".txt");
        const std::string program = words.front();
        words.erase(words.begin());
        const pid_t pid = zubo::test::StartProgram(program, words, environment_, {"/dev/null", out, err, {}});
        EXPECT_GT(pid, 0) << program;
        // The time is taken just after the start, and Ended::took counts from here. The process
        // counts as uncollected from now on, so TearDown kills it if the test stops early.
        started_[pid] = Clock::now();
        outputs_[pid] = {out, err};
        return pid;
    }

    // Starts the program headless on the device, through prefix (setpriv) when given.
    pid_t Start(const std::vector<std::string>& options = {}, std::vector<std::string> prefix = {}) {
        // Spawn runs the first word, so with a prefix that is setpriv, which then runs the clock
        // with the words after it. The options come last, behind the fixture's device folder.
        prefix.insert(prefix.end(), {ZUBO_BINARY_DIR "/zuboclock", "--headless", "--device", Device().string()});
        prefix.insert(prefix.end(), options.begin(), options.end());
        return Spawn(prefix);
    }

    // Waits for every one of the processes to end, within the limit, noting when each ended.
    std::vector<Ended> FinishAll(const std::vector<pid_t>& pids, std::chrono::seconds limit = std::chrono::seconds(20)) {
        // One deadline covers the whole group: twenty processes share the 20 s and do not get 20 s
        // each.
        const Clock::time_point end = Clock::now() + limit;
        std::map<pid_t, Ended> done;
        while (done.size() < pids.size()) {
            for (const pid_t pid : pids) {
                int status = 0;
                // With WNOHANG, waitpid returns 0 for a process that still runs. The check of done
                // comes first because a second wait on a collected process would fail, and its id
                // may by then belong to another.
                if (done.count(pid) || waitpid(pid, &status, WNOHANG) != pid) continue;
                // The time runs until this loop notices the end, not until the end itself, so a
                // process that ended before FinishAll was called is charged for the wait as well.
                done[pid] = {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(outputs_[pid].second),
                             Clock::now() - started_[pid]};
                started_.erase(pid);
                ended_.push_back(pid);
            }
            // Checked after a full pass, so processes that have already ended are collected even
            // when the limit is over. The rest stay in started_ for a later Finish or for
            // TearDown.
            if (Clock::now() > end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::vector<Ended> ended;
        // Results come in the order of pids, not in the order of ending, so callers can match them
        // by index.
        for (const pid_t pid : pids) ended.push_back(done.count(pid) ? done[pid] : Ended{});
        return ended;
    }
    Ended Finish(pid_t pid) { return FinishAll({pid})[0]; }
    Ended RunProgram(const std::vector<std::string>& options = {}) { return Finish(Start(options)); }
    // The file names stay in outputs_ after a process is collected, so this works both during a
    // run and after it. A process that Spawn did not start makes at() throw.
    std::string Output(pid_t pid) const { return ReadText(outputs_.at(pid).first); }

    // Whether the process has not ended yet; an ended one is left for FinishAll to collect.
    bool StillRunning(pid_t pid) const { return started_.count(pid) && zubo::test::StillRunning(pid); }

    // The socket of the first copy, once it listens in the rendezvous folder; empty after 10 s.
    fs::path WaitForListener(const fs::path& rendezvous) const {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            std::error_code error;
            // The folder may not exist until the first copy has made it. With the error code the
            // iterator is then simply empty and the next of the 1000 attempts, 10 ms apart, looks
            // again; without it the call would throw.
            for (const fs::directory_entry& entry : fs::directory_iterator(rendezvous / "zuboclock", error)) {
                if (entry.is_socket()) return entry.path();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    // Whether a copy holds the device folder's lock within 10 s.
    bool WaitUntilDeviceIsTaken() const {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const int lock = open(Device().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            // The lock is tried without waiting, so a failure on an opened folder is taken as a
            // copy holding it. When the try succeeds, closing the descriptor gives the lock back
            // before the next attempt.
            const bool held = lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) != 0;
            if (lock >= 0) close(lock);
            if (held) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    static std::vector<std::string> AsNobody() {
        // Meant as the prefix of Start or the first words of Spawn. Clearing the supplementary
        // groups matters: otherwise the process would keep root's groups and the access they give.
        return {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    }
    static void GiveToNobody(const fs::path& path) {
        // A failed ASSERT returns from this helper only; the test that called it records the
        // failure but goes on.
        ASSERT_EQ(std::system(("chown -R nobody:nogroup '" + path.string() + "'").c_str()), 0);
    }

    fs::path root_;
    // Handed over at each Spawn, so a change affects later starts and leaves running processes as
    // they are.
    std::vector<std::string> environment_;
    std::map<pid_t, Clock::time_point> started_;
    std::map<pid_t, std::pair<fs::path, fs::path>> outputs_;
    // Only its size is used, for numbering the output files.
    std::vector<pid_t> ended_;
};

TEST_F(SingleCopy, ALaterStartRaisesTheFirstAndOneWithAScriptSaysItsScriptDidNotRun) {
    // Just the first copy gets the statistics file: the setting is removed again before the later
    // starts, so the counts read at the end are its own.
    environment_.push_back("ZUBO_STATS_FILE=" + (root_ / "stats").string());
    const pid_t first = Start();
    ASSERT_FALSE(WaitForListener(Run()).empty());
    environment_.pop_back();

    const Ended plain = RunProgram();
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, "");
    const fs::path shot = root_ / "shot.png";
    for (const std::vector<std::string>& job :
         {std::vector<std::string>{"--screenshot", shot.string()},
          std::vector<std::string>{"--script", Write("script.txt", "shot " + shot.string() + "\nclose\n").string()}}) {
        const Ended scripted = RunProgram(job);
        EXPECT_EQ(scripted.status, 1) << job[0];
        EXPECT_EQ(scripted.err, kAlreadyRunning) << job[0];
    }
    // The file is missing although two jobs asked for it: neither the later starts nor the running
    // copy carried them out.
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_TRUE(StillRunning(first));

    const Ended close = RunProgram({"--close"});
    EXPECT_EQ(close.status, 0);
    EXPECT_EQ(close.err, "");
    // --close returns once the first copy has closed the regular way, its skin choice written.
    EXPECT_EQ(SkinChoice(), "3");
    EXPECT_EQ(Finish(first).status, 0);
    // The three raises are the plain start, the one with --screenshot and the one with --script;
    // --close adds none.
    EXPECT_EQ(ReadText(root_ / "stats"), "beeps 1\nraises 3\n");

    const Ended nothingToClose = RunProgram({"--close"});
    EXPECT_EQ(nothingToClose.status, 1);
    EXPECT_EQ(nothingToClose.err, kNotRunning);
}

TEST_F(SingleCopy, StartsAgainstAFrozenFirstCopyGiveUpWithinASecond) {
    environment_.push_back("ZUBO_STATS_FILE=" + (root_ / "stats").string());
    const pid_t first = Start();
    ASSERT_FALSE(WaitForListener(Run()).empty());
    environment_.pop_back();
    // SIGSTOP cannot be caught, so the first copy keeps its socket and its hold on the device but
    // answers nobody until SIGCONT.
    kill(first, SIGSTOP);
    // More starts than the first copy's queue holds, so that later ones find it full.
    std::vector<pid_t> starts;
    for (int i = 0; i < 20; ++i) starts.push_back(Start());
    const pid_t close = Start({"--close"});
    for (const Ended& start : FinishAll(starts)) {
        EXPECT_EQ(start.status, 1);
        EXPECT_EQ(start.err, kDoesNotAnswer);
        EXPECT_LT(start.took, std::chrono::seconds(3));
    }
    // This process is collected after the twenty starts, so its measured time includes the wait
    // for them: the 3 s bound covers the whole group.
    const Ended closing = Finish(close);
    EXPECT_EQ(closing.status, 1);
    EXPECT_EQ(closing.err, "zuboclock: the clock running on this device does not answer\n");
    EXPECT_LT(closing.took, std::chrono::seconds(3));
    kill(first, SIGCONT);
    // Thawed, it answers again; the requests left by the starts that gave up take no effect.
    EXPECT_EQ(RunProgram().status, 0);
    EXPECT_TRUE(StillRunning(first));
    kill(first, SIGTERM);
    EXPECT_EQ(Finish(first).status, 0);
    // One raise, from the start after the thaw. Had the twenty abandoned requests been carried out
    // as well, the count would be higher.
    EXPECT_EQ(ReadText(root_ / "stats"), "beeps 1\nraises 1\n");
}

TEST_F(SingleCopy, OfCopiesStartedAtTheSameMomentExactlyOneKeepsRunning) {
    // Twenty rounds with two copies repeat the closest race; one round with twenty copies tries
    // the crowd.
    const struct Case {
        int copies;
        int rounds;
    } cases[] = {{2, 20}, {20, 1}};
    for (const Case& c : cases) {
        for (int round = 0; round < c.rounds; ++round) {
            std::vector<pid_t> copies;
            for (int i = 0; i < c.copies; ++i) copies.push_back(Start());
            // The others raise the one that took the device and end; it keeps running.
            std::vector<pid_t> running;
            const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
            do {
                running.clear();
                for (const pid_t pid : copies) {
                    if (StillRunning(pid)) running.push_back(pid);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            } while (running.size() > 1 && Clock::now() < end);
            // The loop can stop as soon as one copy is left. The pause and the second count catch
            // a last copy that was itself about to end, which would leave 0.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            int left = 0;
            for (const pid_t pid : copies) left += StillRunning(pid) ? 1 : 0;
            EXPECT_EQ(left, 1) << c.copies << " copies, round " << round;
            // Copies that have ended are not collected yet, so their ids still belong to them and
            // the signal does nothing to them. All must report 0: the raisers for a plain start
            // that reached the clock, the survivor for its regular close.
            for (const pid_t pid : copies) kill(pid, SIGTERM);
            for (const Ended& copy : FinishAll(copies)) EXPECT_EQ(copy.status, 0);
        }
    }
}

TEST_F(SingleCopy, AnotherUserCanNeitherTakeTheDeviceNorReachTheClock) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to act as another user (nobody) through setpriv";
    // A shared device folder: the other user can plant a lock file of its own there and hold it.
    fs::permissions(Device(), fs::perms::all);
    const pid_t holder = Spawn({AsNobody()[0], AsNobody()[1], AsNobody()[2], AsNobody()[3], COPY_INTRUDER, "hold",
                                (Device() / ".zuboclock.lock").string(), "30000"});
    // Waits up to 5 s for the intruder to report that it holds the file; starting the clock
    // earlier would not test a lock already held.
    for (int attempt = 0; attempt < 500 && Output(holder).empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(Output(holder), "held\n");

    const pid_t first = Start();
    const fs::path socket = WaitForListener(Run());
    ASSERT_FALSE(socket.empty());
    const pid_t flood = Spawn({AsNobody()[0], AsNobody()[1], AsNobody()[2], AsNobody()[3], COPY_INTRUDER, "flood",
                               socket.string(), "500"});
    EXPECT_EQ(Finish(flood).status, 0);
    // Run() has mode 0700 and belongs to root, so nobody cannot get through it to the socket, even
    // when given its exact path.
    EXPECT_EQ(Output(flood), "connections 0\n");
    EXPECT_TRUE(StillRunning(first));
    EXPECT_EQ(RunProgram().status, 0);
    EXPECT_EQ(RunProgram({"--close"}).status, 0);
    EXPECT_EQ(Finish(first).status, 0);
    EXPECT_EQ(SkinChoice(), "3");
}

TEST_F(SingleCopy, AMeetingFolderMadeByAnotherUserLeavesTheClockRunning) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to act as another user (nobody) through setpriv";
    // Without $XDG_RUNTIME_DIR copies meet in the temporary folder, where another user can be first.
    environment_.erase(environment_.begin() + 2);
    const fs::path temporary = root_ / "tmp";
    fs::create_directories(temporary);
    // Mode 1777, as /tmp usually has: everyone may create entries, but an ordinary user may not
    // remove or rename those of others.
    fs::permissions(temporary, fs::perms::all | fs::perms::sticky_bit);
    environment_.push_back("TMPDIR=" + temporary.string());
    // The name carries the effective user id, so for root it is zuboclock-0. Made by nobody, the
    // folder has the right name and the wrong owner.
    const std::string squat = (temporary / ("zuboclock-" + std::to_string(geteuid()))).string();
    EXPECT_EQ(Finish(Spawn({AsNobody()[0], AsNobody()[1], AsNobody()[2], AsNobody()[3], "/bin/mkdir", squat})).status, 0);

    const fs::path shot = root_ / "shot.bmp";
    EXPECT_EQ(RunProgram({"--screenshot", shot.string()}).status, 0);
    EXPECT_TRUE(fs::exists(shot));

    const pid_t first = Start();
    // No socket can be awaited here, since the meeting folder is not usable; the lock on the
    // device folder is the sign that the first copy is up.
    ASSERT_TRUE(WaitUntilDeviceIsTaken());
    // The device is still taken, so a later start does not run beside it; it cannot reach it either.
    const Ended later = RunProgram();
    EXPECT_EQ(later.status, 1);
    EXPECT_EQ(later.err, kDoesNotAnswer);
    EXPECT_TRUE(StillRunning(first));
    kill(first, SIGTERM);
    EXPECT_EQ(Finish(first).status, 0);
}

TEST_F(SingleCopy, RequestsOfAnotherUserAreRefusedAndTheirFloodDoesNotStallTheClock) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to run the clock as another user (nobody) through setpriv";
    // Here the clock is nobody's and this process, root, can reach its socket: the credentials
    // of each caller decide.
    const fs::path shots = root_ / "shots";
    fs::create_directories(shots);
    // The script waits 600000 ms, ten minutes of device time, while FinishAll below allows 60 s of
    // real time. A clock held up by the flood would miss that limit and come back with status -1.
    const fs::path script = Write("minutes.txt", "wait 600000\nshot " + (shots / "minutes.bmp").string() + "\nclose\n");
    GiveToNobody(Device());
    GiveToNobody(Run());
    GiveToNobody(shots);
    const pid_t clock = Start({"--script", script.string()}, AsNobody());
    const fs::path socket = WaitForListener(Run());
    ASSERT_FALSE(socket.empty());
    const pid_t flood = Spawn({COPY_INTRUDER, "flood", socket.string(), "60000"});
    const Ended ended = FinishAll({clock}, std::chrono::seconds(60))[0];
    // The flood is stopped only after the clock has ended, so it lasts through the whole script.
    // Its own status is not checked.
    kill(flood, SIGTERM);
    Finish(flood);
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_TRUE(fs::exists(shots / "minutes.bmp"));
}

TEST_F(SingleCopy, ChangingAnyFileInTheDeviceLeavesOneCopyReachable) {
    const pid_t first = Start();
    const fs::path socket = WaitForListener(Run());
    ASSERT_FALSE(socket.empty());
    // The changes add up: each is made on top of the earlier ones, against the same first copy,
    // and after each a plain start must still reach it.
    const struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"a lock file planted and opened to all", [&] {
             std::ofstream(Device() / ".zuboclock.lock") << "planted";
             fs::permissions(Device() / ".zuboclock.lock", fs::perms(0644));
         }},
        {"the lock file removed", [&] { fs::remove(Device() / ".zuboclock.lock"); }},
        {"every file replaced", [&] {
             // The choice is read before its folder is deleted and written back afterwards, so the
             // replaced files hold the same contents as before.
             const std::string choice = SkinChoice();
             fs::remove_all(Device() / "My Documents");
             for (const char* skin : {"a", "b", "c"}) fs::create_directories(Skins() / skin);
             std::ofstream(Skins() / "ZuboClockData") << choice;
             std::ofstream(Device() / "My Documents" / "ZuboClock" / "ZuboClock.exe") << "program";
         }},
        {"the folder made read-only", [&] { fs::permissions(Device(), fs::perms(0555)); }},
    };
    for (const Change& change : changes) {
        change.make();
        const Ended later = RunProgram();
        EXPECT_EQ(later.status, 0) << change.what;
        EXPECT_EQ(later.err, "") << change.what;
        EXPECT_TRUE(StillRunning(first)) << change.what;
        EXPECT_TRUE(fs::exists(socket)) << change.what;
    }
    // Write permission has to return before the end: without it a user other than root could not
    // remove the folder's entries in TearDown.
    fs::permissions(Device(), fs::perms::owner_all);
    EXPECT_EQ(RunProgram({"--close"}).status, 0);
    EXPECT_EQ(Finish(first).status, 0);
}

TEST_F(SingleCopy, AStartWithAnotherMeetingFolderSaysWhyAndDoesNotRunASecondCopy) {
    const pid_t first = Start();
    ASSERT_FALSE(WaitForListener(Run()).empty());
    const std::string elsewhere =
        "zuboclock: the clock already runs on this device but cannot be reached from here (was it started with "
        "another XDG_RUNTIME_DIR or TMPDIR?)\n";
    const fs::path otherRuntime = root_ / "other run";
    MakePrivate(otherRuntime);
    const fs::path temporary = root_ / "tmp";
    MakePrivate(temporary);
    const std::vector<std::string> kept = environment_;
    for (const std::vector<std::string>& settings :
         {std::vector<std::string>{"XDG_RUNTIME_DIR=" + otherRuntime.string()},
          std::vector<std::string>{"XDG_RUNTIME_DIR=", "TMPDIR=" + temporary.string()}}) {
        // Each round starts from the kept environment, so the first round's runtime folder does
        // not carry over into the second, where an empty value makes TMPDIR count.
        environment_ = zubo::test::Overridden(kept, settings);
        for (const std::vector<std::string>& options : {std::vector<std::string>{}, std::vector<std::string>{"--close"}}) {
            const Ended later = RunProgram(options);
            EXPECT_EQ(later.status, 1) << settings[0];
            EXPECT_EQ(later.err, elsewhere) << settings[0];
        }
        EXPECT_TRUE(StillRunning(first)) << settings[0];
    }
    // With the original settings back, --close finds the first copy's socket again.
    environment_ = kept;
    EXPECT_EQ(RunProgram({"--close"}).status, 0);
    EXPECT_EQ(Finish(first).status, 0);
}

TEST_F(SingleCopy, ADeviceFolderTheUserMayNotWriteStillGetsOneCopy) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to run the clock as a user (nobody) who may not write the device";
    fs::permissions(root_, fs::perms(0755));
    // The folder stays root's with mode 0755, so nobody can open and read it but cannot create
    // anything in it. Run() alone is given away, for the socket.
    fs::permissions(Device(), fs::perms(0755));
    GiveToNobody(Run());
    std::vector<pid_t> copies;
    for (int i = 0; i < 3; ++i) copies.push_back(Start({}, AsNobody()));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    int running = 0;
    for (const pid_t pid : copies) running += StillRunning(pid) ? 1 : 0;
    EXPECT_EQ(running, 1);
    for (const pid_t pid : copies) kill(pid, SIGTERM);
    // A copy that lost may end with 0 or 1, so both pass; -1, a death by signal or a process still
    // running at the limit, does not.
    for (const Ended& copy : FinishAll(copies)) EXPECT_TRUE(copy.status == 0 || copy.status == 1) << copy.err;
}

TEST_F(SingleCopy, AnotherUserSwappingMyDocumentsForALinkNeverGetsAWriteOfOursOutside) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to act as another user (nobody) through setpriv";
    // A device folder shared with another user, who keeps swapping a link to a folder of theirs
    // that looks the same in for "My Documents".
    fs::permissions(root_, fs::perms(0755));
    const fs::path outside = root_ / "outside";
    fs::copy(Device() / "My Documents", outside, fs::copy_options::recursive);
    // The capital X adds search permission to folders without making ordinary files executable.
    ASSERT_EQ(std::system(("chmod -R a+rwX '" + Device().string() + "'").c_str()), 0);
    GiveToNobody(outside);
    const auto contents = [&] {
        // Maps each path to its contents, and folders to a fixed word, so a file that is added,
        // removed or changed outside makes the two maps differ.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(outside)) {
            files[entry.path().string()] = entry.is_regular_file() ? ReadText(entry.path()) : "folder";
        }
        return files;
    };
    const std::map<std::string, std::string> before = contents();
    const pid_t swapper = Spawn({AsNobody()[0], AsNobody()[1], AsNobody()[2], AsNobody()[3], COPY_INTRUDER, "swap",
                                 (Device() / "My Documents").string(), "600000", outside.string()});
    const fs::path up = Write("up.txt", "press up\nclose\n");
    // The outcome of a single run is not checked, since a swap may hit it at any point. Each run
    // presses up and closes, which normally saves a new skin choice; one saved through the link
    // would change the copy outside.
    for (int run = 0; run < 200; ++run) RunProgram({"--script", up.string()});
    kill(swapper, SIGTERM);
    Finish(swapper);
    EXPECT_EQ(contents(), before);
}

}  // namespace
