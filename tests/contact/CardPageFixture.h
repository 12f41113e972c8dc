#pragma once

#include "shell/ReaderWindowFixture.h"

#include "contact/IcDataGrid.h"
#include "contact/IcPage.h"
#include "link/CommandFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <vector>

namespace mrd::test {

// The reader window shown offscreen with a set-up port, for the memory-card pages: the operator
// types into boxes and grid cells and clicks buttons; the simulated reader answers.
class CardPageFixture : public ReaderWindowFixture {
protected:
    CardPageFixture()
    {
        port.openNow();
        startWindow();
    }

    // A window as a port setup that found the reader leaves it, on the "IC CARD" page.
    void startWindow()
    {
        window = std::make_unique<ReaderMain>(ReaderServices{port, clock, dialogs, "", [] {}});
        window->session.PortOpenFlag = true;
        window->setCardFramesEnabled(true);
        window->SSTab1->setCurrentWidget(window->ic);
        window->show();
    }

public:  // for the set-up steps of the case tables
    QLineEdit* cell(std::size_t i) { return window->ic->grid->ICText[i]; }
    IcPage& ic() { return *window->ic; }

    // Replaces what a box holds as an operator does: selects it all and types over it; an empty
    // text deletes the selection.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }

    // Types `text` into each of `count` cells from cell `from` up.
    void typeCells(std::size_t from, std::size_t count, const QString& text)
    {
        for (std::size_t i = from; i < from + count; ++i)
            typeInto(cell(i), text);
    }

    // A second later than the last click, with the boxes of the last one forgotten.
    void click(QPushButton* button)
    {
        clock.advance(std::chrono::seconds(1));
        dialogs.clear();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The frames sent, without the ENQs.
    std::vector<Bytes> frames() const
    {
        std::vector<Bytes> sent;
        for (const Bytes& write : port.writes()) {
            if (write != Bytes{ENQ})
                sent.push_back(write);
        }
        return sent;
    }

    std::vector<QString> cellTexts(std::size_t from, std::size_t to)
    {
        std::vector<QString> texts;
        for (std::size_t i = from; i < to; ++i)
            texts.push_back(cell(i)->text());
        return texts;
    }

    // The frame of a command text, as the program must send it.
    static Bytes frameOf(const Bytes& text) { return CommandFrame::fromText(text)->bytes(); }

    static Bytes countingBytes(std::size_t n, std::uint8_t first = 0)
    {
        Bytes bytes(n);
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = static_cast<std::uint8_t>(first + i);
        return bytes;
    }

    static Bytes joined(Bytes head, const Bytes& tail)
    {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    }
};

}  // namespace mrd::test
