#pragma once

#include "shell/TracePanel.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <string>

namespace mrd::bench {

inline int lineCount(TracePanel& panel)
{
    return panel.SDTDText->document()->blockCount() - 1;
}

// Grows the trace to `lines` lines with copies of `exchange`, whose text holds `exchangeLines`
// line ends, in large pieces so that filling stays quick; then the caret goes to the end, as after
// an operation.
inline void fillTo(TracePanel& panel, int lines, const std::string& exchange, int exchangeLines)
{
    std::string chunk;
    while (lineCount(panel) < lines) {
        chunk.clear();
        for (int i = 0; i < 200 && lineCount(panel) + exchangeLines * i < lines; ++i)
            chunk += exchange;
        if (chunk.empty())
            chunk = "SD: 05\r\n";
        panel.append(chunk);
    }
    panel.moveCaretToEnd();
    QApplication::processEvents();
}

}  // namespace mrd::bench
