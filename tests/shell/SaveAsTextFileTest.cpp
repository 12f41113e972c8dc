/*
 * Tests SaveAsTextFile against a RecordingDialogs that records save requests and boxes, with a
 * TempFolder for the files written. Each test first sets the dialog's answer with answerSave, a
 * path or nullopt for Cancel, then calls SaveAsTextFile and checks its return value, the recorded
 * requests and boxes, and the bytes on disk. A failed write is expected to add a second box
 * carrying the errno number and its system text. ScopedWinDir swaps the winDir environment
 * variable so the dialog's start folder can be checked.
 */
#include "shell/SaveAsTextFile.h"

#include "support/RecordingDialogs.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mrd {
namespace {

namespace fs = std::filesystem;
using test::RecordingDialogs;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using test::TempFolder;

// "winDir" as a test wants it, and as it was once the test ends.
class ScopedWinDir {
public:
    // Saves the current value, if any, before changing it; a null value unsets the variable so the
    // unset case can be tested too.
    explicit ScopedWinDir(const char* value)
    {
        if (const char* old = std::getenv("winDir"))
            old_ = old;
        if (value)
            setenv("winDir", value, 1);
        else
            unsetenv("winDir");
    }
    // Puts back the saved value, or unsets the variable if it was unset at construction, so later
    // tests see the environment unchanged.
    ~ScopedWinDir()
    {
        if (old_)
            setenv("winDir", old_->c_str(), 1);
        else
            unsetenv("winDir");
    }
    // Copying is deleted so only one object restores the variable; a copy would restore it a
    // second time.
    ScopedWinDir(const ScopedWinDir&) = delete;
    ScopedWinDir& operator=(const ScopedWinDir&) = delete;

private:
    // Empty when winDir was unset at construction, which lets the destructor tell unset apart from
    // set but empty.
    std::optional<std::string> old_;
};

// Binary read so CR LF and NUL bytes compare exactly; a file that cannot be opened reads as an
// empty string.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A trace with CR LF line ends and trailing empty lines, used wherever the exact content does not
// matter.
const std::string kTrace = "SD: 02 00 02 31 30 03 02 \r\nRD: 06 \r\nSD: 05\r\n"
                           "RD: 02 00 03 50 30 59 03 1D \r\n\r\n\r\n";

// A nullopt answer is the Cancel case: the call returns false, shows no box and creates no file.
TEST(SaveAsTextFileTest, CancelWritesNothingAndShowsNothing)
{
    TempFolder folder;
    RecordingDialogs dialogs;
    dialogs.answerSave(std::nullopt);

    EXPECT_FALSE(SaveAsTextFile(dialogs, kTrace, kReaderSaveLabels));

    EXPECT_THAT(dialogs.boxes(), IsEmpty());
    EXPECT_TRUE(folder.isEmpty());
}

TEST(SaveAsTextFileTest, AsksForATextFile)
{
    RecordingDialogs dialogs;
    SaveAsTextFile(dialogs, kTrace, kReaderSaveLabels);

    ASSERT_EQ(dialogs.saveRequests().size(), 1u);
    const SaveFileRequest& request = dialogs.saveRequests().front();
    EXPECT_EQ(request.title, "Save As...");
    EXPECT_EQ(request.filterName, "Text Files");
    EXPECT_EQ(request.pattern, "*.TXT");
    EXPECT_EQ(request.defaultSuffix, "TXT");
}

// Each case gets its own folder; the last case writes 4098 bytes first and expects exactly the 8
// new bytes afterwards, so a tail left from the old file would fail.
TEST(SaveAsTextFileTest, WritesTheTextByteForByte)
{
    struct Case {
        const char* name;
        std::string before;  // what the file held, if it existed
        std::string text;
    };
    const std::vector<Case> cases{
        {"a trace with CR LF line ends", "", kTrace},
        {"nothing to save still makes the file", "", ""},
        {"NUL, tab and bytes above 0x7F pass untouched", "",
         std::string("a\0b\t\xFF\xC3\xA4\r\n", 9)},
        {"a longer file is replaced, not patched", std::string(4096, 'x') + "\r\n", "SD: 05\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("trace.TXT");
        // An empty before means the file does not exist yet, so the empty-text case checks that
        // the file is still created.
        if (!c.before.empty())
            std::ofstream(path, std::ios::binary) << c.before;
        RecordingDialogs dialogs;
        dialogs.answerSave(path);

        EXPECT_TRUE(SaveAsTextFile(dialogs, c.text, kReaderSaveLabels));

        EXPECT_EQ(fileBytes(path), c.text);
    }
}

TEST(SaveAsTextFileTest, NamesTheChosenFileBeforeWritingIt)
{
    struct Case {
        const char* name;
        SaveLabels labels;
        std::string nameLabel, pathLabel;
    };
    const std::vector<Case> cases{
        {"reader", kReaderSaveLabels, "File Name is ", "Full path and file is "},
        {"dispenser", kDispenserSaveLabels, "File Name Is ", "Full path and file Is "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("my trace.TXT");
        RecordingDialogs dialogs;
        dialogs.answerSave(path);
        // Starts true so the test also fails when no box is shown at all; the callback records
        // whether the file already existed when the box came up.
        bool writtenWhenShown = true;
        dialogs.onBox([&](const Box&) { writtenWhenShown = fs::exists(path); });

        SaveAsTextFile(dialogs, kTrace, c.labels);

        // A single box with BoxIcon::None: the bare file name, CR LF, then the full path; the two
        // label sets differ only in the case of "is".
        EXPECT_THAT(dialogs.boxes(),
                    ElementsAre(Box{BoxIcon::None, "Save As...",
                                    c.nameLabel + "my trace.TXT\r\n" + c.pathLabel + path}));
        EXPECT_FALSE(writtenWhenShown);
    }
}

TEST(SaveAsTextFileTest, ReportsAFailedWriteWithTheSystemError)
{
    TempFolder folder;
    struct Case {
        const char* name;
        std::string path;
        std::string error;
    };
    // Each case makes the write fail differently; the expected text is "Error: ", the errno
    // number, a space and its system message, e.g. 28 for /dev/full, which opens but refuses
    // writes.
    const std::vector<Case> cases{
        {"the folder does not exist", folder.file("gone/trace.TXT"),
         "Error: 2 No such file or directory"},
        {"the name is a folder", folder.file(""), "Error: 21 Is a directory"},
        {"the disk is full", "/dev/full", "Error: 28 No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialogs dialogs;
        dialogs.answerSave(c.path);

        EXPECT_FALSE(SaveAsTextFile(dialogs, kTrace, kReaderSaveLabels));

        // The name box still comes first and the error box titled mnuFileSaveAsDialog_Click
        // follows it.
        ASSERT_EQ(dialogs.boxes().size(), 2u);
        EXPECT_EQ(dialogs.boxes()[0].title, "Save As...");
        EXPECT_EQ(dialogs.boxes()[1], (Box{BoxIcon::None, "mnuFileSaveAsDialog_Click", c.error}));
    }
}

TEST(SaveAsTextFileTest, StartsInTheWinDirFolder)
{
    struct Case {
        const char* winDir;  // nullptr: not set
        std::string folder;
    };
    // Unset and empty both give an empty start folder; only a non-empty value is passed on.
    const std::vector<Case> cases{
        {nullptr, ""},
        {"", ""},
        {"/srv/windows", "/srv/windows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winDir ? c.winDir : "(unset)");
        const ScopedWinDir winDir(c.winDir);
        RecordingDialogs dialogs;

        SaveAsTextFile(dialogs, kTrace, kReaderSaveLabels);

        // The start folder is checked both through saveStartFolder and through the request the
        // dialog received.
        EXPECT_EQ(saveStartFolder(), c.folder);
        ASSERT_EQ(dialogs.saveRequests().size(), 1u);
        EXPECT_EQ(dialogs.saveRequests().front().startFolder, c.folder);
    }
}

}  // namespace
}  // namespace mrd
