#include "shell/TraceMirror.h"

#include "shell/TracePanel.h"

#include <QPlainTextEdit>

namespace mrd {

TraceMirror::TraceMirror(TracePanel& panel, QPlainTextEdit& box) : panel_(panel), box_(box)
{
    // Laid out as the panel lays out the trace, so that the one layout serves both.
    box_.setReadOnly(true);
    box_.setFont(panel_.SDTDText->font());
    box_.setVerticalScrollBarPolicy(panel_.SDTDText->verticalScrollBarPolicy());
    box_.setHorizontalScrollBarPolicy(panel_.SDTDText->horizontalScrollBarPolicy());
}

void TraceMirror::append(std::string_view text)
{
    panel_.append(text);
    panel_.showAlsoIn(box_);
}

void TraceMirror::clear()
{
    panel_.clear();
}

void TraceMirror::moveCaretToEnd()
{
    panel_.moveCaretToEnd();
}

bool TraceMirror::isRecording() const
{
    return panel_.isRecording();
}

}  // namespace mrd
