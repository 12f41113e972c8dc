#pragma once

#include "magnetic/MagneticPage.h"
#include "shell/ReaderWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>
#include <chrono>
#include <string>

namespace mrd::test {

// The "MAGNETIC CARD" page of the reader window, with a model chosen and the port set up.
class MagneticFixture : public ReaderWindowFixture {
protected:
    // The model dialog's choice (SeriesList index: 1 MRD-617, 3 MRD-852, 4 MRD-954), then the
    // port as a setup that found the reader leaves it.
    void ready(int model)
    {
        chooseModel(model);
        port.openNow();
        window->session.PortOpenFlag = true;
        window->setCardFramesEnabled(true);
        dialogs.clear();
    }

    MagneticPage& page() { return *window->magnetic; }

    // A click some time after the last operation, with the boxes of earlier ones forgotten.
    void click(QAbstractButton* button)
    {
        clock.advance(std::chrono::seconds(10));
        dialogs.clear();
        button->click();
    }

    std::array<std::string, 3> trackTexts()
    {
        std::array<std::string, 3> texts;
        for (std::size_t t = 0; t < 3; ++t)
            texts[t] = page().TrackText[t]->toPlainText().toStdString();
        return texts;
    }

    // Read count, error count and rate of track `t` (0 to 2).
    std::array<std::string, 3> counters(std::size_t t)
    {
        return {page().MCErrorNumS[3 * t]->text().toStdString(),
                page().MCErrorNumS[3 * t + 1]->text().toStdString(),
                page().MCErrorNumS[3 * t + 2]->text().toStdString()};
    }
};

}  // namespace mrd::test
