#pragma once

#include "link/TraceSink.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mrd {

// The continuous read test's record, AutoTest.txt in the program's folder: created or emptied when
// a test starts, written through one open file while it runs, closed by the test's stop. Each
// piece goes to the file as it is appended, so whatever ends the program leaves every record so
// far. A file failure is a value holding the system's reason; nothing here shows a box.
//
// As a trace sink it is never cleared: "Record Data" does not apply to it.
class AutoTestLog final : public TraceSink {
public:
    static constexpr std::string_view kFileName = "AutoTest.txt";

    explicit AutoTestLog(const std::filesystem::path& programFolder);
    ~AutoTestLog() override;
    AutoTestLog(const AutoTestLog&) = delete;
    AutoTestLog& operator=(const AutoTestLog&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Creates the file, or empties the one there, and forgets any earlier failure. nullopt once
    // it is open; otherwise the system's reason, the log stays closed and an existing file keeps
    // its content unless the system emptied it before failing.
    [[nodiscard]] std::optional<std::string> open();
    bool isOpen() const { return file_ != nullptr; }

    // Writes `text` as it is (records bring their own CR LF) and hands it to the system. Does
    // nothing on a closed log or once a write has failed: the file keeps what reached it.
    void append(std::string_view text) override;
    void clear() override {}
    void moveCaretToEnd() override {}
    bool isRecording() const override { return true; }

    // Closes the file if it is open; a failure to close is kept in failure().
    void close();
    // The first failure to write or close since the last open, with the system's reason.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::optional<std::string> failure_;
};

}  // namespace mrd
