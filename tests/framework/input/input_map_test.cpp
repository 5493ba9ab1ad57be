/*
 * Checks how key states become named presses. A test sets keys on the device, calls Poll to carry
 * them into the map's bindings, and asks IsPressed by name, so a key change shows only after the
 * next Poll. One-shot bindings add memory between polls, which the tests follow as sequences of
 * key states and results. The map also holds the device's input from construction to destruction.
 */
#include "framework/input/input_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/device.h"
#include "platform/gx/gx_state.h"

namespace zubo {
namespace {

// Key states belong to the device and outlive a map, so they are released before and after each
// test; a key left down would appear in the next test's first Poll. The map is a member, and
// googletest builds a new fixture for each test, so changes to bindings do not carry over.
class InputMapTest : public ::testing::Test {
protected:
    void SetUp() override { ReleaseAllKeys(); }
    void TearDown() override { ReleaseAllKeys(); }

    static void ReleaseAllKeys() {
        for (int key = 0; key < 256; ++key) device::SetKeyDown(key, false);
    }

    // The pressed result of each poll while the key follows the given states.
    std::vector<bool> PollSequence(const char* name, int key, const std::vector<bool>& downs) {
        std::vector<bool> results;
        for (const bool down : downs) {
            device::SetKeyDown(key, down);
            map.Poll();
            results.push_back(map.IsPressed(name));
        }
        return results;
    }

    InputMap map;
};

TEST_F(InputMapTest, FreshMapHoldsTheTenDefaultsUnpressedAndTheInput) {
    struct Default {
        const char* name;
        int key;
    };
    const Default defaults[] = {{"up", 38},     {"down", 40},   {"left", 37},   {"right", 39},  {"fire1", 193},
                                {"fire2", 194}, {"fire3", 195}, {"fire4", 196}, {"fire5", 197}, {"fire6", 198}};
    ASSERT_EQ(map.bindings.count, 10);
    for (int i = 0; i < 10; ++i) {
        const KeyBinding& binding = map.bindings.elements[i];
        EXPECT_STREQ(binding.name, defaults[i].name);
        EXPECT_NE(binding.name, defaults[i].name) << "the map keeps its own copy";
        EXPECT_EQ(binding.virtualKey, defaults[i].key);
        EXPECT_EQ(binding.pressed + binding.oneShot + binding.latched, 0);
    }
    device::SetKeyDown(38, true);
    EXPECT_FALSE(map.IsPressed("up")) << "IsPressed reads only the last Poll";
    EXPECT_TRUE(device::IsInputCaptured());
}

TEST_F(InputMapTest, DestructionClearsAndGivesTheInputBack) {
    // The fixture's own map has already opened the input, so the record is emptied to leave just
    // the calls of the local map.
    device::ClearRecordedGxCalls();
    {
        InputMap local;
        EXPECT_EQ(device::RecordedGxCalls(), std::vector<device::GxCall>{device::GxCall::OpenInput});
    }
    EXPECT_EQ(device::RecordedGxCalls(),
              (std::vector<device::GxCall>{device::GxCall::OpenInput, device::GxCall::CloseInput}));
}

TEST_F(InputMapTest, ThreeKeysUnderOneNameAnswerForAnyOfThem) {
    map.ClearBindings();
    const int keys[] = {65, 66, 67};
    for (const int key : keys) ASSERT_TRUE(map.AddBinding("fire", key));
    // The bits of mask choose the keys held down: mask 5 is binary 101 and holds 65 and 67. Going
    // through all eight values catches a lookup that stops at the first binding with the name,
    // which would fail at mask 2.
    for (int mask = 0; mask < 8; ++mask) {
        for (int i = 0; i < 3; ++i) device::SetKeyDown(keys[i], (mask >> i) & 1);
        map.Poll();
        EXPECT_EQ(map.IsPressed("fire"), mask != 0) << "keys down mask " << mask;
    }
}

// The first poll reports the press and the next four stay quiet while the key is held. The
// released poll at index 5 arms the binding again, so index 6 reports true and index 7 does not.
TEST_F(InputMapTest, OneShotReportsOncePerPress) {
    map.ToggleOneShot("up");
    EXPECT_EQ(PollSequence("up", 38, {true, true, true, true, true, false, true, true}),
              (std::vector<bool>{true, false, false, false, false, false, true, false}));
}

// A press already reported before the toggle does not count as the one shot. The next poll reports
// the held key once more, and the polls after it are quiet until a release.
TEST_F(InputMapTest, OneShotSwitchedOnWhileTheKeyIsDownReportsTheNextPollOnly) {
    device::SetKeyDown(40, true);
    map.Poll();
    ASSERT_TRUE(map.IsPressed("down"));
    map.ToggleOneShot("down");
    EXPECT_TRUE(map.IsPressed("down")) << "toggling leaves the pressed flag alone";
    EXPECT_EQ(PollSequence("down", 40, {true, true, true}), (std::vector<bool>{true, false, false}));
}

// The key is still down from the first sequence when the second toggle comes. The following poll
// reports it without waiting for a release, so no suppression is left over from the one-shot time.
TEST_F(InputMapTest, ToggledTwiceFollowsTheKeyAgainFromTheNextPoll) {
    map.ToggleOneShot("left");
    EXPECT_EQ(PollSequence("left", 37, {true, true}), (std::vector<bool>{true, false}));
    map.ToggleOneShot("left");
    EXPECT_EQ(PollSequence("left", 37, {true, true, false}), (std::vector<bool>{true, true, false}));
}

// The one-shot memory is kept per binding, not per key. If the first binding used up the press for
// key 13, "start" would already read false after the first poll.
TEST_F(InputMapTest, EachOneShotBindingOfTheSameKeyReportsItsOwnPress) {
    map.ClearBindings();
    ASSERT_TRUE(map.AddBinding("jump", 13));
    ASSERT_TRUE(map.AddBinding("start", 13));
    map.ToggleOneShot("jump");
    map.ToggleOneShot("start");
    device::SetKeyDown(13, true);
    map.Poll();
    EXPECT_TRUE(map.IsPressed("jump"));
    EXPECT_TRUE(map.IsPressed("start"));
    map.Poll();
    EXPECT_FALSE(map.IsPressed("jump"));
    EXPECT_FALSE(map.IsPressed("start"));
}

TEST_F(InputMapTest, NamesAreCaseSensitive) {
    ASSERT_TRUE(map.AddBinding("exit", 37));
    map.ToggleOneShot("Exit");
    // The ten defaults take indexes 0 to 9, so the binding just added is at 10. Its flag stays 0
    // because "Exit" does not match "exit".
    EXPECT_EQ(map.bindings.elements[10].oneShot, 0);
    device::SetKeyDown(37, true);
    map.Poll();
    EXPECT_TRUE(map.IsPressed("exit"));
    EXPECT_FALSE(map.IsPressed("Exit"));
    EXPECT_FALSE(map.IsPressed("EXIT"));
}

TEST_F(InputMapTest, ClearBindingsEmptiesTheMapAndPollDoesNothing) {
    for (int key = 0; key < 256; ++key) device::SetKeyDown(key, true);
    map.Poll();
    // Shows that the held keys do register before clearing, so the false results below come from
    // the missing bindings and not from the keys.
    ASSERT_TRUE(map.IsPressed("fire6"));
    map.ClearBindings();
    EXPECT_EQ(map.bindings.count, 0);
    EXPECT_EQ(map.bindings.elements, nullptr);
    map.Poll();
    for (const char* name : {"up", "down", "left", "right", "fire1", "fire6", ""}) EXPECT_FALSE(map.IsPressed(name)) << name;
    // Adding has to start from a null element array here, since clearing gave up the old one.
    ASSERT_TRUE(map.AddBinding("again", 38));
    map.Poll();
    EXPECT_TRUE(map.IsPressed("again"));
}

}  // namespace
}  // namespace zubo
