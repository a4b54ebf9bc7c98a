// The saver window's record: hung on its window and found from it, taken off at teardown;
// and the frame facts the plug-in gets from it in each run mode.
#include <gtest/gtest.h>

#include <string.h>

#include "shell/saver_run.h"
#include "shell/saver_window.h"

namespace {

HWND PlainWindow(int x, int y, int width, int height) {
    return CreateWindowExA(0, "STATIC", "", WS_POPUP, x, y, width, height, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

SaverRun RunOfMode(RunMode mode) {
    SaverRun run;
    memset(&run, 0, sizeof run);
    run.mode = mode;
    return run;
}

}  // namespace

TEST(WindowRecord, NewRecordsBelongToTheirRunAndNoWindowYet) {
    SaverRun run = RunOfMode(FullScreen);
    SaverWindow* fresh = NewWindowRecord(&run, 640, 480);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->run, &run);
    EXPECT_TRUE(fresh->createdByShell);
    EXPECT_EQ(fresh->width, 640);
    EXPECT_EQ(fresh->height, 480);
    EXPECT_EQ(fresh->hwnd, nullptr);
    EXPECT_FALSE(fresh->pluginStarted);
    FreeWindowRecord(fresh);
}

TEST(WindowRecord, AnExistingWindowCarriesItsRecordUntilTeardown) {
    SaverRun run = RunOfMode(Configure);
    HWND window = PlainWindow(0, 0, 200, 100);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowRecordOf(window), nullptr);
    EXPECT_EQ(WindowRecordOf(nullptr), nullptr);

    SaverWindow* existing = RecordForExistingWindow(&run, window);
    ASSERT_NE(existing, nullptr);
    EXPECT_FALSE(existing->createdByShell);
    EXPECT_EQ(existing->hwnd, window);
    // The client rectangle's right - left + 1 and bottom - top + 1.
    EXPECT_EQ(existing->width, 201);
    EXPECT_EQ(existing->height, 101);
    EXPECT_EQ(WindowRecordOf(window), existing);

    TeardownSaverWindow(existing);
    EXPECT_EQ(WindowRecordOf(window), nullptr);
    FreeWindowRecord(existing);
    DestroyWindow(window);
}

TEST(WindowRecord, FramesPutTheMoonOnThePrimaryMonitorOnlyInAFullScreenRun) {
    struct Case {
        RunMode mode;
        bool primaryOnly;
    };
    const Case cases[] = {{FullScreen, true}, {Windowed, false}, {Preview, false}};
    for (const Case& c : cases) {
        SaverRun run = RunOfMode(c.mode);
        // A window starting left of and above the screen's origin, as one over a monitor
        // left of the primary one does.
        HWND window = PlainWindow(-100, -50, 400, 300);
        ASSERT_NE(window, nullptr);
        SaverWindow* record = RecordForExistingWindow(&run, window);
        ASSERT_NE(record, nullptr);
        const SaverFrame frame = FrameFacts(record);
        RECT client;
        GetClientRect(window, &client);
        EXPECT_EQ(frame.width, client.right);
        EXPECT_EQ(frame.height, client.bottom);
        POINT origin = {0, 0};
        ClientToScreen(window, &origin);
        if (c.primaryOnly) {
            EXPECT_EQ(frame.primaryArea.left, -origin.x) << c.mode;
            EXPECT_EQ(frame.primaryArea.top, -origin.y) << c.mode;
            EXPECT_EQ(frame.primaryArea.right, GetSystemMetrics(SM_CXSCREEN) - origin.x) << c.mode;
        } else {
            EXPECT_EQ(frame.primaryArea.left, 0) << c.mode;
            EXPECT_EQ(frame.primaryArea.top, 0) << c.mode;
            EXPECT_EQ(frame.primaryArea.right, client.right) << c.mode;
            EXPECT_EQ(frame.primaryArea.bottom, client.bottom) << c.mode;
        }
        TeardownSaverWindow(record);
        FreeWindowRecord(record);
        DestroyWindow(window);
    }
}
