#pragma once

#include "shell/ReaderWindowFixture.h"

#include "contact/IcPage.h"
#include "cpusam/CPUCARD.h"
#include "cpusam/CardWindowPage.h"
#include "cpusam/SimCard.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace mrd::test {

// The reader window with a set-up port; the CPU card and SAM windows are opened from their tab
// pages and driven by scripts, as an operator clicks and types in them.
class CardWindowFixture : public ReaderWindowFixture {
protected:
    CardWindowFixture()
    {
        port.openNow();
        window->session.PortOpenFlag = true;
        window->setCardFramesEnabled(true);
    }

    // Clicks "CPU Card Operation" and runs `script` in the window it opens.
    void inCpuCard(const std::function<void(CPUCARD&)>& script)
    {
        opened<CPUCARD>("CPUCARD", window->ic->cpu, script);
    }

    // Clicks "Sam Card Operation" and runs `script` in the window it opens.
    void inSamCard(const std::function<void(SimCard&)>& script)
    {
        opened<SimCard>("SimCard", window->ic->sam, script);
    }

    // Selects the whole text of `box` and types `text` over it, key by key.
    static void type(QComboBox* box, const QString& text)
    {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        for (QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(box, c.toLatin1());
            else  // a key of another keyboard: the character it types is what counts
                QTest::sendKeyEvent(QTest::Click, box, static_cast<Qt::Key>(c.toUpper().unicode()),
                                    QString(c), Qt::NoModifier);
        }
    }

    // The operator's next click comes a while after the last one; only its boxes are kept.
    void click(QAbstractButton* button)
    {
        clock.advance(std::chrono::seconds(1));
        dialogs.clear();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Picks entry `index` of the list with the arrow keys.
    static void pick(QComboBox* box, int index)
    {
        for (int i = 0; i < box->count(); ++i)
            QTest::keyClick(box, Qt::Key_Up);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }

    // The reader's answer to a command text, starting from a well-behaved rule.
    SimReader::Rule& answer(const Bytes& text)
    {
        SimReader::Rule& rule = reader.on(text);
        rule = SimReader::Rule();
        return rule;
    }

    // The frame last written, or nothing when nothing was.
    Bytes lastFrame() const
    {
        const std::vector<Bytes> sent = frames();
        return sent.empty() ? Bytes{} : sent.back();
    }

    // Clicks the button of `page`; `script` runs in the window it opens, which "Exit" then closes.
    template <class Window>
    void opened(const char* name, CardWindowPage* page, const std::function<void(Window&)>& script)
    {
        dialogs.onModal(name, [script](ModalDialog& modal) {
            auto& card = as<Window>(modal);
            script(card);
            card.BackCmd->click();
            return card.result();
        });
        page->run->click();
    }

    int caret() const { return window->monitor->SDTDText->textCursor().position(); }

    // One reset of a table whose cases run one after the other in one opening of the window.
    struct ResetCase {
        const char* what;
        std::function<void(SimReader::Rule&)> answer;
        std::vector<Box> boxes;
        const char* resetText;  // the answer to reset shown afterwards
        int protocol;           // the protocol afterwards
    };

    // Clicks `reset` for each case, with the reader answering `command` as the case says.
    void runResets(QPushButton* reset, QLineEdit* resetText, const int& protocol,
                   const Bytes& command, const std::vector<ResetCase>& cases)
    {
        for (const ResetCase& c : cases) {
            SCOPED_TRACE(c.what);
            c.answer(answer(command));
            click(reset);
            EXPECT_EQ(dialogs.boxes(), c.boxes);
            EXPECT_EQ(resetText->text().toStdString(), c.resetText);
            EXPECT_EQ(protocol, c.protocol);
            EXPECT_THAT(traceText(), ::testing::EndsWith("\r\n"));
            EXPECT_EQ(caret(), 0);
        }
    }
};

}  // namespace mrd::test
