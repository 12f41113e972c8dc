#pragma once

#include <string_view>

namespace mrd {

// Where the trace lines of an exchange go: the reader window's panel, a log file, or nowhere.
class TraceSink {
public:
    virtual ~TraceSink() = default;

    virtual void append(std::string_view text) = 0;
    virtual void clear() = 0;
    virtual void moveCaretToEnd() = 0;
    // "Record Data" ticked: operations append to the trace instead of starting it afresh.
    virtual bool isRecording() const = 0;
};

// For exchanges that leave no trace.
class NullTrace final : public TraceSink {
public:
    void append(std::string_view) override {}
    void clear() override {}
    void moveCaretToEnd() override {}
    bool isRecording() const override { return true; }
};

}  // namespace mrd
