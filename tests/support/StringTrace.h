#pragma once

#include "link/TraceSink.h"

#include <string>

namespace mrd::test {

// The trace panel as a string, with its "Record Data" box and its caret.
class StringTrace final : public TraceSink {
public:
    void append(std::string_view text) override { text_ += text; }
    void clear() override { text_.clear(); }
    void moveCaretToEnd() override { ++caretMoves_; }
    bool isRecording() const override { return recording_; }

    void setRecording(bool on) { recording_ = on; }
    const std::string& text() const { return text_; }
    int caretMoves() const { return caretMoves_; }

private:
    std::string text_;
    bool recording_ = false;
    int caretMoves_ = 0;
};

}  // namespace mrd::test
