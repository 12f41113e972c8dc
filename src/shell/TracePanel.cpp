#include "shell/TracePanel.h"

#include "shell/PlainTextBox.h"
#include "shell/SaveAsTextFile.h"
#include "shell/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>

namespace mrd {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Gap between the trace and the row of buttons, in pixels.
constexpr int kControlsGap = 8;

// The hourglass for as long as an import reads, however it ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Every line of the file followed by CR LF; a line ends at LF, and a CR just before that LF
// belongs to the line end. A read that fails part-way looks like the end of the file to the
// stream, so the lines read until then are kept.
std::string recordLines(const std::filesystem::path& file)
{
    std::string lines;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return lines;
    std::string line;
    while (std::getline(in, line)) {
        const bool endedByLf = !in.eof();
        if (endedByLf && !line.empty() && line.back() == '\r')
            line.pop_back();
        lines += line;
        lines += kLineEnd;
    }
    return lines;
}

// A box's caret across an append at the end of its text. Qt carries a caret that stands where the
// text goes along with it; the operations decide when the caret goes to the end, so it is put back
// without scrolling the box.
class KeptCaret {
public:
    explicit KeptCaret(QPlainTextEdit& box)
        : box_(&box), position_(box.textCursor().position()), anchor_(box.textCursor().anchor())
    {
    }

    void restoreIfCarriedFrom(int insertedAt) const
    {
        if (position_ != insertedAt && anchor_ != insertedAt)
            return;
        QTextCursor kept(box_->document());
        kept.setPosition(anchor_);
        kept.setPosition(position_, QTextCursor::KeepAnchor);
        QScrollBar* scroll = box_->verticalScrollBar();
        const int shown = scroll->value();
        box_->setTextCursor(kept);
        scroll->setValue(shown);
    }

private:
    QPlainTextEdit* box_;
    int position_;
    int anchor_;
};

std::string_view trimmedOfBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

QFont traceFont()
{
    // Where Arial is missing, the font configuration picks its nearest sans-serif stand-in.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10.5);
    return font;
}

}  // namespace

TracePanel::TracePanel(Dialogs& dialogs, std::string programFolder, QWidget* parent,
                       const TracePageStyle& style)
    : QWidget(parent),
      SDTDText(new QPlainTextEdit(this)),
      CheckRecord(new QCheckBox(QStringLiteral("Record Data"), this)),
      ClearSDTDText(new QPushButton(QStringLiteral("Clear Data"), this)),
      SaveSDTDText(new QPushButton(QString::fromLatin1(style.saveCaption), this)),
      ImportText(style.readerPage ? new QPushButton(QStringLiteral("Import Record"), this)
                                  : nullptr),
      dialogs_(dialogs),
      programFolder_(std::move(programFolder)),
      style_(style)
{
    SDTDText->setObjectName(QStringLiteral("SDTDText"));
    CheckRecord->setObjectName(QString::fromLatin1(style.recordBoxName));
    ClearSDTDText->setObjectName(QStringLiteral("ClearSDTDText"));
    SaveSDTDText->setObjectName(QStringLiteral("SaveSDTDText"));

    SDTDText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SDTDText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (style.readerPage) {
        ImportText->setObjectName(QStringLiteral("ImportText"));
        SDTDText->setFont(traceFont());
        layOutControls();
        connect(ImportText, &QPushButton::clicked, this, &TracePanel::importRecord);
    }

    connect(ClearSDTDText, &QPushButton::clicked, this, &TracePanel::clearData);
    connect(SaveSDTDText, &QPushButton::clicked, this, &TracePanel::saveTo);
}

void TracePanel::layOutControls()
{
    SDTDText->setGeometry(tabPageRect(480, 660, 9255, 3975));

    auto* controls = new QWidget(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckRecord);
    buttons->addStretch();
    buttons->addWidget(ClearSDTDText);
    buttons->addWidget(SaveSDTDText);
    buttons->addWidget(ImportText);
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(buttons);
    column->addWidget(new QLabel(
        QStringLiteral("\"Import Record\" loads the record file of the continuous read test "
                       "into the panel above.")));
    column->addWidget(new QLabel(
        QStringLiteral("Stop the continuous read test before you import its record.")));

    const QRect trace = SDTDText->geometry();
    controls->setGeometry(trace.left(), trace.bottom() + 1 + kControlsGap, trace.width(),
                          controls->sizeHint().height());
    setMinimumSize(trace.right() + 1 + trace.left(), controls->geometry().bottom() + 1 + trace.left());
}

void TracePanel::append(std::string_view text)
{
    if (text.empty())
        return;
    std::string piece;
    if (pendingCr_) {
        piece += '\r';
        pendingCr_ = false;
    }
    piece += text;
    if (piece.back() == '\r') {
        pendingCr_ = true;
        piece.pop_back();
    }
    insertAtEnd(piece);
}

void TracePanel::insertAtEnd(std::string_view text)
{
    if (text.empty())
        return;
    const QString plain = boxText(text);

    QTextDocument* document = SDTDText->document();
    std::vector<KeptCaret> carets{KeptCaret(*SDTDText)};
    for (const QPointer<QPlainTextEdit>& box : alsoShownIn_) {
        if (box)
            carets.emplace_back(*box);
    }
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    const int insertedAt = end.position();

    // The trace writes itself: as in a text box whose text the program sets, an undo reaches back
    // no further than the last append, and the history does not grow with the trace.
    document->setUndoRedoEnabled(false);
    end.insertText(plain);
    document->setUndoRedoEnabled(true);

    for (const KeptCaret& caret : carets)
        caret.restoreIfCarriedFrom(insertedAt);
}

void TracePanel::showAlsoIn(QPlainTextEdit& box)
{
    if (box.document() == SDTDText->document())
        return;
    // The trace is laid out for the widest box that shows it, and laid out anew whenever that
    // changes. A box on a page not shown yet still has the width it was made with, wider than the
    // one it is given, so both get their own width before they share the trace.
    for (QPlainTextEdit* shown : {SDTDText, &box}) {
        if (shown->testAttribute(Qt::WA_PendingResizeEvent)) {
            QResizeEvent resize(shown->size(), shown->size());
            QCoreApplication::sendEvent(shown, &resize);
        }
    }
    std::erase_if(alsoShownIn_, [](const QPointer<QPlainTextEdit>& shown) { return !shown; });
    box.setDocument(SDTDText->document());
    alsoShownIn_.emplace_back(&box);
}

void TracePanel::clear()
{
    pendingCr_ = false;
    SDTDText->clear();
}

void TracePanel::moveCaretToEnd()
{
    SDTDText->moveCursor(QTextCursor::End);
}

bool TracePanel::isRecording() const
{
    return CheckRecord->isChecked();
}

std::string TracePanel::text() const
{
    std::string whole = crLfText(*SDTDText);
    if (pendingCr_)
        whole += '\r';
    return whole;
}

void TracePanel::clearData()
{
    clear();
}

void TracePanel::saveTo()
{
    const std::string whole = text();
    SaveAsTextFile(dialogs_, trimmedOfBlanks(whole), style_.saveLabels);
}

void TracePanel::importRecord()
{
    const BusyCursor busy;
    clear();
    append(recordLines(std::filesystem::path(programFolder_) / "AutoTest.txt"));
    SDTDText->moveCursor(QTextCursor::Start);
}

}  // namespace mrd
