#pragma once

#include "shell/ReaderWindowFixture.h"

#include "contact/IcPage.h"
#include "cpusam/CPUCARD.h"
#include "cpusam/CardWindowPage.h"
#include "cpusam/SimCard.h"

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
        dialogs.onModal("CPUCARD", [script](ModalDialog& modal) {
            auto& cpu = as<CPUCARD>(modal);
            script(cpu);
            cpu.BackCmd->click();
            return cpu.result();
        });
        window->ic->cpu->run->click();
    }

    // Clicks "Sam Card Operation" and runs `script` in the window it opens.
    void inSamCard(const std::function<void(SimCard&)>& script)
    {
        dialogs.onModal("SimCard", [script](ModalDialog& modal) {
            auto& sam = as<SimCard>(modal);
            script(sam);
            sam.BackCmd->click();
            return sam.result();
        });
        window->ic->sam->run->click();
    }

    // The operator's next click comes a while after the last one; only its boxes are kept.
    void click(QAbstractButton* button)
    {
        clock.advance(std::chrono::seconds(1));
        dialogs.clear();
        button->click();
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

    // The frames written, without the ENQs.
    std::vector<Bytes> frames() const
    {
        std::vector<Bytes> sent;
        for (const Bytes& write : port.writes()) {
            if (write != Bytes{0x05})
                sent.push_back(write);
        }
        return sent;
    }

    // The frame last written, or nothing when nothing was.
    Bytes lastFrame() const
    {
        const std::vector<Bytes> sent = frames();
        return sent.empty() ? Bytes{} : sent.back();
    }

    int caret() const { return window->monitor->SDTDText->textCursor().position(); }
};

}  // namespace mrd::test
