/*
 * Builds the dialog that picks the reader's own baud rate: six radio buttons captioned from
 * kReaderBaudCaptions, two per row in three rows, with the fourth checked. The constructor sets
 * BaudChoice to 0, so Cancel or closing leaves 0, which setReaderBaudRate treats as cancelled; OK
 * stores the checked button's 1-based index.
 */
#include "shell/Combot.h"

#include "shell/ReaderBaudRate.h"
#include "shell/ReaderSession.h"
#include "shell/Twips.h"

#include <QPushButton>
#include <QRadioButton>

namespace mrd {

Combot::Combot(ReaderSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName("Combot");
    useWindowFont(*this);
    setWindowTitle("Setup Reader Baud Rate");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(4680), twips(3840));
    centreOnScreen(*this);
    session_.BaudChoice = 0;

    for (std::size_t i = 0; i < Option.size(); ++i) {
        Option[i] = new QRadioButton(qtext(kReaderBaudCaptions[i]), this);
        Option[i]->setObjectName(QString("Option%1").arg(i + 1));
        // For example, i = 3 gives column 1, row 1, placed at 2520, 1080 twips.
        const int column = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        Option[i]->setGeometry(twipsRect(480 + column * 2040, 360 + row * 720, 1815, 375));
    }
    Option[3]->setChecked(true);  // 9600 bits/s

    Command1 = placed(new QPushButton("OK", this), "Command1", twipsRect(600, 2760, 1455, 495));
    Command2 = placed(new QPushButton("Cancel", this), "Command2", twipsRect(2640, 2760, 1455, 495));
    connect(Command1, &QPushButton::clicked, this, &Combot::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Combot::Command2_Click);
}

void Combot::Command1_Click()
{
    // For example, Option[3] checked stores 4, which setReaderBaudRate sends as the digit '3'.
    for (std::size_t i = 0; i < Option.size(); ++i)
        if (Option[i]->isChecked())
            session_.BaudChoice = static_cast<int>(i) + 1;
    accept();
}

void Combot::Command2_Click()
{
    reject();
}

}  // namespace mrd
