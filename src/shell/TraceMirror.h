#pragma once

#include "link/TraceSink.h"

class QPlainTextEdit;

namespace mrd {

class TracePanel;

// The trace of a window that talks through the reader window's line: every line goes to the
// reader's trace panel, and the window's own box, empty until the first line, shows the panel's
// whole text from then on, before anything that follows that line. The box is made read-only: it
// shows the reader's trace, which is not the window's to edit.
class TraceMirror final : public TraceSink {
public:
    TraceMirror(TracePanel& panel, QPlainTextEdit& box);

    void append(std::string_view text) override;
    void clear() override;
    // The panel's caret; the box's caret stays where it is.
    void moveCaretToEnd() override;
    bool isRecording() const override;

private:
    TracePanel& panel_;
    QPlainTextEdit& box_;
};

}  // namespace mrd
