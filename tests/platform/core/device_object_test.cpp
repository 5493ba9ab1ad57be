/*
 * Tests that a Device holds its state in parts made on demand, and that the platform's calls act
 * on whichever device is current. Small noting parts write to a log to show the order of making
 * and ending. The rest gives two devices different folders, times, colours and keys and works on
 * them through the ordinary calls, first in turn on one thread under a DeviceScope, then on two
 * threads at once, looking for traces of one in the other.
 */
#include "platform/core/device_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/api/gdi.h"
#include "platform/api/keys.h"
#include "platform/api/local_time.h"
#include "platform/api/stdio.h"
#include "platform/api/window.h"
#include "platform/core/device.h"
#include "platform/core/window_class_registry.h"
#include "platform/files/device_folder.h"
#include "platform/gdi/gdi_statistics.h"
#include "platform/time/local_clock.h"
#include "tests/support/temporary_folder.h"

namespace zubo::device {
namespace {

// Parts that note their making and their end in a shared log.
struct Log {
    std::vector<std::string> events;
};

template <int N>
struct NotingPart {
    explicit NotingPart(Log* log) : log(log) { log->events.push_back("made " + std::to_string(N)); }
    ~NotingPart() { log->events.push_back("ended " + std::to_string(N)); }
    Log* log;
};

// The device hands itself to the part's constructor. The log comes from the Clock slot, which
// holds a plain Log pointer here, so that slot must be filled before such a part is made.
template <int N>
struct NotingDefault : NotingPart<N> {
    explicit NotingDefault(Device& device) : NotingPart<N>(device.Part<Log*>(DevicePart::Clock)) {}
};

// A part that makes another one while it is made.
struct PartWithHelper {
    explicit PartWithHelper(Device& device) : log(device.Part<Log*>(DevicePart::Clock)) {
        device.Part<NotingDefault<2>>(DevicePart::Screen);
        log->events.push_back("made outer");
    }
    ~PartWithHelper() { log->events.push_back("ended outer"); }
    Log* log;
};

TEST(DeviceObject, PartsAreMadeOnFirstUseOnceAndEndInTheReverseOrderOfTheirMaking) {
    // Outlives the device, because the parts still write to it from their destructors.
    Log log;
    {
        Device device;
        device.Part<Log*>(DevicePart::Clock) = &log;
        device.Part<NotingDefault<1>>(DevicePart::Settings);
        // The helper is made while the outer part is made, so it is done first and ends last.
        device.Part<PartWithHelper>(DevicePart::Keys);
        device.Part<NotingDefault<3>>(DevicePart::Messages);
        // Asking again reaches the same parts and makes nothing.
        EXPECT_EQ(&device.Part<NotingDefault<1>>(DevicePart::Settings), &device.Part<NotingDefault<1>>(DevicePart::Settings));
        device.Part<PartWithHelper>(DevicePart::Keys);
        EXPECT_EQ(log.events, (std::vector<std::string>{"made 1", "made 2", "made outer", "made 3"}));
        log.events.clear();
    }
    EXPECT_EQ(log.events, (std::vector<std::string>{"ended 3", "ended outer", "ended 2", "ended 1"}));
}

TEST(DeviceObject, APartEndsWithItsDeviceCurrentSoItsEndReachesItsOwnDevice) {
    struct SeesDeviceAtEnd {
        explicit SeesDeviceAtEnd(Device& device) : own(&device) {}
        ~SeesDeviceAtEnd() { *seen = &CurrentDevice(); }
        Device* own;
        // Must be set before the device ends, since the destructor writes through it.
        Device** seen = nullptr;
    };
    Device* seen = nullptr;
    Device* made = nullptr;
    {
        Device device;
        made = &device;
        device.Part<SeesDeviceAtEnd>(DevicePart::Settings).seen = &seen;
    }
    EXPECT_EQ(seen, made);
    EXPECT_NE(&CurrentDevice(), made);
}

// What one device was given, and what it must show back.
struct Setting {
    std::filesystem::path folder;
    int secondOfDay;
    std::uint16_t colour;
    int key;
};

// Sets a device up as setting says, on the current device.
void SetUpDevice(const Setting& setting) {
    // Comes before the note is written, as the folder decides where the note lands on the host.
    SetDeviceFolder(setting.folder.string());
    UseVirtualTime(true);
    SetLocalSecondOfDay(setting.secondOfDay);
    std::fill(ScreenPixels(), ScreenPixels() + kScreenPixels, setting.colour);
    SetKeyDown(setting.key, true);
    if (FILE* file = zubo::fopen("\\note.txt", "w")) {
        zubo::fprintf(file, "%d", setting.secondOfDay);
        zubo::fclose(file);
    }
}

int SecondOfDayNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now.wHour * 3600 + now.wMinute * 60 + now.wSecond;
}

std::string NoteOnDevice() {
    std::string text;
    if (FILE* file = zubo::fopen("\\note.txt", "r")) {
        char buffer[32] = {};
        // The count from fread gives the text its length; a file that can't be opened leaves it
        // empty, which matches no number.
        text.assign(buffer, zubo::fread(buffer, 1, sizeof buffer - 1, file));
        zubo::fclose(file);
    }
    return text;
}

bool ScreenIsAll(std::uint16_t colour) {
    return std::all_of(ScreenPixels(), ScreenPixels() + kScreenPixels, [colour](std::uint16_t pixel) { return pixel == colour; });
}

class TwoDevices : public ::testing::Test {
protected:
    TwoDevices()
        : settings_{Setting{first_.Path(), 8 * 3600, 0xF800, VK_UP}, Setting{second_.Path(), 20 * 3600 + 30 * 60, 0x07E0, VK_DOWN}} {}

    test::TemporaryFolder first_;
    test::TemporaryFolder second_;
    // Declared after the folders, because members are initialised in that order and the settings
    // take their paths. The two differ in every field, so a value that leaks across shows.
    const std::array<Setting, 2> settings_;
};

TEST_F(TwoDevices, SwitchedOnOneThreadEachKeepsItsFolderTimeScreenKeysWindowsAndObjects) {
    std::array<Device, 2> devices;
    HPEN pens[2] = {};
    for (int i = 0; i < 2; ++i) {
        const DeviceScope scope(devices[i]);
        SetUpDevice(settings_[i]);
        pens[i] = CreatePen(0, 1, RGB(1, 2, 3));
    }
    {
        const DeviceScope scope(devices[0]);
        WNDCLASSW windowClass{};
        windowClass.lpszClassName = L"FirstOnly";
        windowClass.lpfnWndProc = DefWindowProcW;
        ASSERT_NE(RegisterClassW(&windowClass), 0);
    }
    // The second round comes back to each device after the other has been used, so a change that
    // crossed over would show.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 2; ++i) {
            const DeviceScope scope(devices[i]);
            PassTime(1000);
            const Setting& own = settings_[i];
            const Setting& other = settings_[1 - i];
            EXPECT_EQ(DeviceFolder(), own.folder.string()) << i;
            // Each device passes one second a round: the first reads 28801, then 28802. A clock
            // moved by both would run ahead.
            EXPECT_EQ(SecondOfDayNow(), own.secondOfDay + round + 1) << i;
            EXPECT_TRUE(ScreenIsAll(own.colour)) << i;
            EXPECT_NE(GetAsyncKeyState(own.key) & 0x8000, 0) << i;
            EXPECT_EQ(GetAsyncKeyState(other.key) & 0x8000, 0) << i;
            EXPECT_EQ(NoteOnDevice(), std::to_string(own.secondOfDay)) << i;
            // The class was registered with the first device current, so the second must not find
            // it.
            EXPECT_EQ(FindWindowClass(L"FirstOnly") != nullptr, i == 0) << i;
            EXPECT_EQ(LiveGdiObjects(), 1u) << i;
        }
    }
    // A handle of one device's GDI means nothing to the other: its own pen is the only one it knows.
    {
        const DeviceScope scope(devices[1]);
        // Deleting here takes the second device's count to 0 and must leave the first's at 1.
        EXPECT_TRUE(DeleteObject(pens[1]));
        EXPECT_EQ(LiveGdiObjects(), 0u);
    }
    {
        const DeviceScope scope(devices[0]);
        EXPECT_EQ(LiveGdiObjects(), 1u);
        EXPECT_TRUE(DeleteObject(pens[0]));
    }
}

// What a device on a thread of its own saw go wrong.
struct Outcome {
    int wrongScreens = 0;
    int wrongKeys = 0;
    int wrongNotes = 0;
    int wrongTimes = 0;
    std::string folder;
};

// Runs on a thread of its own, with a device made there and current there. Mismatches are only
// counted; the test checks the counts after joining.
void RunOwnDevice(const Setting& own, const Setting& other, int rounds, Outcome& outcome) {
    Device device;
    const DeviceScope scope(device);
    SetUpDevice(own);
    for (int round = 1; round <= rounds; ++round) {
        std::fill(ScreenPixels(), ScreenPixels() + kScreenPixels, own.colour);
        // Held in even rounds and up in odd ones, so round 1 already lets go the key that
        // SetUpDevice pressed.
        SetKeyDown(own.key, round % 2 == 0);
        // Gives the other thread a chance to run between the writes and the checks, where state
        // held in common would be overwritten.
        std::this_thread::yield();
        PassTime(1000);
        outcome.wrongScreens += ScreenIsAll(own.colour) ? 0 : 1;
        const bool keysRight = ((GetAsyncKeyState(own.key) & 0x8000) != 0) == (round % 2 == 0) &&
                               (GetAsyncKeyState(other.key) & 0x8000) == 0;
        outcome.wrongKeys += keysRight ? 0 : 1;
        // One second has passed per round, so round 300 of the first device expects 28800 + 300 =
        // 29100.
        outcome.wrongTimes += SecondOfDayNow() == own.secondOfDay + round ? 0 : 1;
        outcome.wrongNotes += NoteOnDevice() == std::to_string(own.secondOfDay) ? 0 : 1;
    }
    outcome.folder = DeviceFolder();
}

TEST_F(TwoDevices, OnTwoThreadsSideBySideNeitherTouchesTheOther) {
    constexpr int kRounds = 300;
    std::array<Outcome, 2> outcomes;
    {
        // std::thread copies its arguments, so references need the wrappers. The joins below end
        // both threads before the outcomes are read.
        std::thread first(RunOwnDevice, std::cref(settings_[0]), std::cref(settings_[1]), kRounds, std::ref(outcomes[0]));
        std::thread second(RunOwnDevice, std::cref(settings_[1]), std::cref(settings_[0]), kRounds, std::ref(outcomes[1]));
        first.join();
        second.join();
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(outcomes[i].wrongScreens, 0) << i;
        EXPECT_EQ(outcomes[i].wrongKeys, 0) << i;
        EXPECT_EQ(outcomes[i].wrongTimes, 0) << i;
        EXPECT_EQ(outcomes[i].wrongNotes, 0) << i;
        EXPECT_EQ(outcomes[i].folder, settings_[i].folder.string()) << i;
        // Read from the host's folder, past the device's file calls, to show that each note landed
        // in the right place.
        std::ifstream note(settings_[i].folder / "note.txt");
        std::string text;
        note >> text;
        EXPECT_EQ(text, std::to_string(settings_[i].secondOfDay)) << i;
    }
    // The test's own device saw none of it.
    EXPECT_NE(DeviceFolder(), settings_[0].folder.string());
    EXPECT_NE(DeviceFolder(), settings_[1].folder.string());
    EXPECT_EQ(GetAsyncKeyState(VK_UP), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_DOWN), 0);
}

}  // namespace
}  // namespace zubo::device
