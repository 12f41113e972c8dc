#pragma once

#include "link/Dialogs.h"
#include "link/TraceSink.h"
#include "shell/SaveAsTextFile.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace mrd {

// What tells the reader's trace page from the dispenser's.
struct TracePageStyle {
    const char* recordBoxName;  // the "Record Data" box
    const char* saveCaption;
    SaveLabels saveLabels;
    // The reader's page: "Import Record" with its notes, laid out below the trace in the trace's
    // own font. Without it there is no import, and the window places the controls itself.
    bool readerPage;
};

inline constexpr TracePageStyle kReaderTracePage{"CheckRecord", "Save To", kReaderSaveLabels,
                                                  true};
inline constexpr TracePageStyle kDispenserTracePage{"Check1", "Save to", kDispenserSaveLabels,
                                                     false};

// The contents of the "MONITOR" page: the trace of every reader exchange, the "Record Data" box,
// and the buttons that clear, save and import the trace.
//
// The trace is plain text, never markup. Pieces arrive in UTF-8 with CR LF line ends; every line
// end is kept as a line break of the document and given back as CR LF by text(), so whatever was
// appended comes back byte for byte as long as each CR is part of a CR LF, even one split across
// two appends. A CR or an LF on its own also breaks the line and comes back as CR LF.
class TracePanel : public QWidget, public TraceSink {
    Q_OBJECT

public:
    // `programFolder` is where "Import Record" looks for AutoTest.txt.
    TracePanel(Dialogs& dialogs, std::string programFolder, QWidget* parent = nullptr,
               const TracePageStyle& style = kReaderTracePage);

    // Adds to the end of the trace, wherever the caret is, and leaves the caret and the view
    // where they were. Costs the length of the piece, not of the trace.
    void append(std::string_view text) override;
    void clear() override;
    // Puts the caret after the last character and scrolls the panel to it.
    void moveCaretToEnd() override;
    bool isRecording() const override;

    // The whole trace, the operator's own edits included, with CR LF line ends.
    std::string text() const;

    // Shows the trace in another window's box too, from now until that box is gone: the box
    // shows the panel's own document, so it costs nothing as the trace grows, and appends keep
    // its caret where it was, as they keep the panel's. The box must be read-only and as wide as
    // the panel, lest it edit the trace or lay it out anew. Showing it twice changes nothing.
    void showAlsoIn(QPlainTextEdit& box);

    // "Clear Data".
    void clearData();
    // "Save To" ("Save to" on the dispenser's page): the trace without its leading and trailing
    // blanks, through the save flow.
    void saveTo();
    // "Import Record": replaces the trace with the lines of AutoTest.txt and shows them from the
    // first one. A missing or unreadable file leaves the trace empty; a read failure part-way
    // keeps the lines read so far. Never shows a message.
    void importRecord();

    QPlainTextEdit* const SDTDText;
    QCheckBox* const CheckRecord;
    QPushButton* const ClearSDTDText;
    QPushButton* const SaveSDTDText;
    QPushButton* const ImportText;  // none on the dispenser's page

private:
    void layOutControls();
    void insertAtEnd(std::string_view text);

    Dialogs& dialogs_;
    std::string programFolder_;
    TracePageStyle style_;
    // The boxes of other windows that show the trace as well.
    std::vector<QPointer<QPlainTextEdit>> alsoShownIn_;
    // A piece that ended in CR: held back until the next piece tells whether an LF completes it.
    bool pendingCr_ = false;
};

}  // namespace mrd
