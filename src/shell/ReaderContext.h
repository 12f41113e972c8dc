#pragma once

#include "link/FrameExchange.h"
#include "shell/ReaderSession.h"

#include <functional>
#include <string>

class QDialog;

namespace mrd {

class TracePanel;

// What a page of the reader window needs of the window to run its commands: the line, the shared
// values, the model shown in `TypeLabel`, and the window's way of showing a dialog modally.
struct ReaderContext {
    LinkContext& link;
    ReaderSession& session;
    std::function<std::string()> typeLabel;
    // Shows one of the page's dialogs modally over the window, as the window shows its own.
    std::function<int(QDialog&)> runModal;
    // The trace panel, for the dialogs that show the trace in a box of their own.
    TracePanel& monitor;
};

}  // namespace mrd
