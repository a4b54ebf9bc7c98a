// UnpackWorker against a small progress dialog with timer 1 and progress bar 1025.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unpacker/moon_map_files.h"
#include "unpacker/unpack_worker.h"

namespace {

// What the dialog saw: whether command 1 arrived, its wParam and lParam, and how many ticks timer
// 1 gave; it is global because the dialog procedure has nowhere else to keep it.
struct DialogLog {
    bool outcomeSeen;
    WPARAM command;
    LPARAM outcome;
    int timerTicks;
};
// Reset to {false, 0, -1, 0} before each run; an outcome of -1 cannot be mistaken for the 0 or 1
// the tests expect.
DialogLog gLog;

// Runs on the thread that created the dialog, and only while RunWorker pumps messages.
INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_TIMER:
        if (w == 1) {
            // The progress dialog's animation while the worker runs.
            ++gLog.timerTicks;
            LRESULT pos = SendDlgItemMessageA(dialog, 1025, PBM_GETPOS, 0, 0);
            // The bar steps by 2 and wraps, e.g. 98 goes to 0, so it moves for as long as the
            // timer runs.
            SendDlgItemMessageA(dialog, 1025, PBM_SETPOS, (pos + 2) % 100, 0);
        }
        return TRUE;
    case WM_COMMAND:
        // Command id 1 carries the worker's outcome in lParam: 1 for success, 0 for failure in
        // these tests.
        if (LOWORD(w) == 1) {
            gLog.outcomeSeen = true;
            gLog.command = w;
            gLog.outcome = l;
        }
        return TRUE;
    }
    return FALSE;
}

bool FileExists(const std::string& path) {
    // Any path whose attributes cannot be read counts as absent.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

long long FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    // Joins the high and low 32-bit halves of the size; -1 means the attributes could not be read.
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

class UnpackWorkerTest : public testing::Test {
  protected:
    void SetUp() override {
        // Registers the common control classes, including the progress bar used as control 1025.
        InitCommonControls();
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // Process id and test name keep the folders of parallel runs and of different tests apart;
        // the trailing backslash lets names be appended directly and is passed to the worker as
        // is.
        folder_ = std::string(temp) + "selenarium-unpack-" + std::to_string(GetCurrentProcessId()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
        // Fails when the folder already exists.
        ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
        pack_ = folder_ + kMoonMapPackName;
        texture_ = folder_ + kMoonMapTextureName;
        reliefPack_ = folder_ + kMoonReliefPackName;
        relief_ = folder_ + kMoonReliefName;
        gLog = DialogLog{false, 0, -1, 0};
    }
    void TearDown() override {
        // RemoveDirectoryA below succeeds only if the worker left no file other than these four.
        for (const std::string* file : {&pack_, &texture_, &reliefPack_, &relief_})
            DeleteFileA(file->c_str());
        RemoveDirectoryA(folder_.c_str());
    }
    // The shipped packed map, or its first `keepQuarters` quarters.
    // The shipped relief's pack, which the worker unpacks after the map.
    void CopyShippedReliefPack() {
        ASSERT_TRUE(CopyFileA(SELENARIUM_TEST_RELIEF_PACK, reliefPack_.c_str(), FALSE))
            << SELENARIUM_TEST_RELIEF_PACK;
    }
    void CopyShippedPack(int keepQuarters = 4) {
        ASSERT_TRUE(CopyFileA(SELENARIUM_TEST_PACK, pack_.c_str(), FALSE)) << SELENARIUM_TEST_PACK;
        if (keepQuarters < 4) {
            HANDLE f = CreateFileA(pack_.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(f, INVALID_HANDLE_VALUE);
            // The file size is divided by 4 before multiplying, e.g. 1001 bytes with 3 quarters
            // keeps 750; only the low 32 bits of the size are read.
            const LONG keepBytes = static_cast<LONG>(GetFileSize(f, nullptr) / 4 * keepQuarters);
            // Setting the end of file at the moved pointer cuts off the rest.
            SetFilePointer(f, keepBytes, nullptr, FILE_BEGIN);
            SetEndOfFile(f);
            CloseHandle(f);
        }
    }
    // Runs the worker on the test dialog and pumps messages until the outcome arrives.
    void RunWorker(bool extracted) {
        // A modeless dialog from resource 100 of the test executable, owned by this thread.
        HWND dialog =
            CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100), nullptr, TestDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        ShowWindow(dialog, SW_SHOW);
        SendDlgItemMessageA(dialog, 1025, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
        ASSERT_NE(SetTimer(dialog, 1, 100, nullptr), 0u);
        // input_ is a fixture member, so it outlives the worker thread that reads it.
        SetUnpackWorkerInput(input_, dialog, folder_.c_str(), extracted);
        HANDLE thread = CreateThread(nullptr, 0, UnpackWorker, &input_, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        const DWORD deadline = GetTickCount() + 60000;
        while (!gLog.outcomeSeen && GetTickCount() < deadline) {
            // Waits up to 50 ms for any message, then drains the queue; the dialog's messages, the
            // outcome among them, are handled only here, until the 60 s deadline.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (!IsDialogMessageA(dialog, &msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageA(&msg);
                }
            }
        }
        // The worker must end within 10 s of the outcome and exit with 0; code starts at 99 so a
        // failed GetExitCodeThread does not read as 0.
        EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
        DWORD code = 99;
        GetExitCodeThread(thread, &code);
        EXPECT_EQ(code, 0u);
        CloseHandle(thread);
        ASSERT_TRUE(gLog.outcomeSeen);
        EXPECT_EQ(gLog.command, MAKEWPARAM(1, 0));
        // Timer 1 is already gone, the bar is full and the dialog hidden.
        EXPECT_FALSE(KillTimer(dialog, 1));
        EXPECT_EQ(SendDlgItemMessageA(dialog, 1025, PBM_GETPOS, 0, 0), 100);
        EXPECT_FALSE(IsWindowVisible(dialog));
        DestroyWindow(dialog);
    }
    std::string folder_, pack_, texture_, reliefPack_, relief_;
    UnpackWorkerInput input_ = {};
};

TEST_F(UnpackWorkerTest, UnpacksTheShippedPictureAndReliefAndReportsSuccess) {
    CopyShippedPack();
    CopyShippedReliefPack();
    RunWorker(true);
    EXPECT_EQ(gLog.outcome, 1);
    EXPECT_FALSE(FileExists(pack_));
    EXPECT_FALSE(FileExists(reliefPack_));
    // 54 header bytes plus 8192 x 2048 pixel bytes.
    EXPECT_EQ(FileSize(texture_), 54 + 8192LL * 2048);
    EXPECT_GT(FileSize(relief_), 0);
    // The map takes well over one 100 ms tick to unpack: the dialog's thread kept
    // animating meanwhile.
    EXPECT_GT(gLog.timerTicks, 0);
}

// Unpacking still consumes the pack, but extracted == false alone makes the outcome 0.
TEST_F(UnpackWorkerTest, FailedExtractionMakesTheOutcomeFailureEvenWhenUnpackingWorks) {
    CopyShippedPack();
    CopyShippedReliefPack();
    RunWorker(false);
    EXPECT_EQ(gLog.outcome, 0);
    EXPECT_FALSE(FileExists(pack_));
}

TEST_F(UnpackWorkerTest, MissingOrDamagedPackReportsFailureWithoutTexture) {
    // No files at all: the worker must still send its outcome, 0.
    RunWorker(true);
    EXPECT_EQ(gLog.outcome, 0);
    EXPECT_FALSE(FileExists(texture_));

    // Without this reset the first run's outcome would end the second wait at once.
    gLog = DialogLog{false, 0, -1, 0};
    // The coded stream ends early: the decoder starts on it and runs out.
    CopyShippedPack(3);
    CopyShippedReliefPack();
    RunWorker(true);
    EXPECT_EQ(gLog.outcome, 0);
    // Even on failure both packs are removed and no texture is left.
    EXPECT_FALSE(FileExists(pack_));
    EXPECT_FALSE(FileExists(texture_));
    EXPECT_FALSE(FileExists(reliefPack_));
}

// The map unpacks but the relief's pack is missing: the installation is not complete.
TEST_F(UnpackWorkerTest, AMissingReliefPackReportsFailure) {
    CopyShippedPack();
    RunWorker(true);
    EXPECT_EQ(gLog.outcome, 0);
    EXPECT_FALSE(FileExists(pack_));
    EXPECT_FALSE(FileExists(relief_));
}

}  // namespace
