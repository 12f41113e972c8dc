#pragma once

#include "shell/TracePanel.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string>
#include <vector>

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

// Takes away, untimed, what a run added to the trace after position `end`, so that every run
// sees the same trace.
inline void removeFrom(QTextDocument& trace, int end)
{
    QTextCursor added(&trace);
    added.setPosition(end);
    added.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    added.removeSelectedText();
    QApplication::processEvents();
}

inline double median(std::vector<double> times)
{
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

}  // namespace mrd::bench
