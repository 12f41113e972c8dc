#pragma once

#include "shell/ReaderWindowFixture.h"

#include "contact/IcDataGrid.h"
#include "contact/IcPage.h"
#include "link/CommandFrame.h"
#include "link/MessageBoxes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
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
        window =
            std::make_unique<ReaderMain>(ReaderServices{port, clock, dialogs, "", [] {}, timers});
        window->session.PortOpenFlag = true;
        window->setCardFramesEnabled(true);
        window->SSTab1->setCurrentWidget(window->ic);
        window->show();
    }

public:  // for the set-up steps of the case tables
    // One row of a page's case table: what the operator types, then the button he clicks.
    template <class Page>
    struct PageClick {
        const char* what;
        std::function<void(CardPageFixture&, Page&)> type;
        QPushButton* Page::*button;
        Bytes frame = {};  // what the click sends, for the tables of frames
    };

    // One status letter in the reply to one button, and the boxes it shows.
    template <class Page>
    struct LetterCase {
        QPushButton* Page::*button;
        Bytes command;  // the text of the frame the click sends
        std::uint8_t letter;
        std::vector<Box> boxes;
    };

    // Each case on a fresh window: the click sends exactly the case's frame.
    template <class Page>
    void expectFrames(Page* IcPage::*page, const std::vector<PageClick<Page>>& cases)
    {
        for (const PageClick<Page>& c : cases) {
            SCOPED_TRACE(c.what);
            const std::size_t before = clickOnFreshWindow(page, c);
            ASSERT_EQ(frames().size(), before + 1);
            EXPECT_EQ(frames().back(), c.frame);
        }
    }

    // Each case on a fresh window: nothing is sent, the data error box is shown and the trace
    // holds one line end.
    template <class Page>
    void expectNothingSent(Page* IcPage::*page, const std::vector<PageClick<Page>>& cases)
    {
        for (const PageClick<Page>& c : cases) {
            SCOPED_TRACE(c.what);
            const std::size_t before = clickOnFreshWindow(page, c);
            EXPECT_EQ(frames().size(), before);
            EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
            EXPECT_EQ(traceText(), "\r\n");
        }
    }

    // Each case answered with its letter after `beforeLetter`; `prepare` runs before each click.
    template <class Page>
    void expectLetters(Page& page, const std::vector<LetterCase<Page>>& cases,
                       std::function<void()> prepare = {}, const Bytes& beforeLetter = {'P', '0'})
    {
        for (const LetterCase<Page>& c : cases) {
            SCOPED_TRACE(std::string(1, static_cast<char>(c.letter)) + " to "
                         + (page.*c.button)->objectName().toStdString());
            if (prepare)
                prepare();
            reader.on(c.command).reply(joined(beforeLetter, {c.letter}));
            click(page.*c.button);
            EXPECT_EQ(dialogs.boxes(), c.boxes);
        }
    }

    // A control of a page laid out at given places, with the text it shows at start.
    struct PlacedControl {
        QWidget* widget;
        const char* text;  // caption, box text, chosen item or frame title
        QRect place;       // in its parent
    };

    // Each control stands at its place inside its parent and shows its text.
    static void expectPlaced(const std::vector<PlacedControl>& controls)
    {
        for (const PlacedControl& c : controls) {
            const std::string name = c.widget->objectName().toStdString();
            EXPECT_EQ(c.widget->geometry(), c.place) << name;
            EXPECT_TRUE(c.widget->parentWidget()->rect().contains(c.widget->geometry())) << name;
            EXPECT_EQ(shownText(c.widget), c.text) << name;
        }
    }

    static QString shownText(const QWidget* control)
    {
        if (auto* button = qobject_cast<const QAbstractButton*>(control))
            return button->text();
        if (auto* label = qobject_cast<const QLabel*>(control))
            return label->text();
        if (auto* box = qobject_cast<const QLineEdit*>(control))
            return box->text();
        if (auto* list = qobject_cast<const QComboBox*>(control))
            return list->currentText();
        if (auto* frame = qobject_cast<const QGroupBox*>(control))
            return frame->title();
        return {};
    }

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

    // Types and clicks as the case says on a new window; returns the count of frames before.
    template <class Page>
    std::size_t clickOnFreshWindow(Page* IcPage::*page, const PageClick<Page>& c)
    {
        startWindow();
        Page& shown = *(ic().*page);
        const std::size_t before = frames().size();
        if (c.type)
            c.type(*this, shown);
        click(shown.*c.button);
        return before;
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
