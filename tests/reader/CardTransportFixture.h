#pragma once

#include "magnetic/MagneticPage.h"
#include "reader/CardTransport.h"
#include "shell/ReaderWindowFixture.h"
#include "support/LinkFixture.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <chrono>
#include <functional>

namespace mrd::test {

inline const Bytes kEject{0x32, 0x30};
inline const std::string kEjectSend = "SD: 02 00 02 32 30 03 01 \r\n";

// The reader window with the buttons that move cards, their dialogs scripted as an operator
// clicks in them.
class CardTransportFixture : public ReaderWindowFixture {
protected:
    WindowTimer& Timer2() { return *window->transport->Timer2; }

    // The operator's next click, a while after the last one; only its boxes are kept.
    void click(QAbstractButton* button)
    {
        clock.advance(std::chrono::seconds(10));
        dialogs.clear();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // A click on an option's round button.
    static void choose(QRadioButton* option)
    {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(7, option->height() / 2));
    }

    // Runs `script` in the dialog named `name` each time it opens; the dialog then returns its
    // result as its own buttons left it.
    template <class D>
    void whenOpen(const char* name, std::function<void(D&)> script)
    {
        dialogs.onModal(name, [script](ModalDialog& modal) {
            auto& dialog = as<D>(modal);
            script(dialog);
            return dialog.result();
        });
    }

    // The text of the last frame the reader received; empty when none came.
    Bytes lastCommand() const
    {
        return reader.commands().empty() ? Bytes{} : reader.commands().back();
    }

    void record(bool on) { window->monitor->CheckRecord->setChecked(on); }

    void fillTracks()
    {
        for (QPlainTextEdit* box : window->magnetic->TrackText)
            box->setPlainText("12345");
    }
    bool tracksEmpty() const
    {
        for (QPlainTextEdit* box : window->magnetic->TrackText)
            if (!box->toPlainText().isEmpty())
                return false;
        return true;
    }
};

}  // namespace mrd::test
