#include "shell/AboutDialog.h"

#include "shell/Twips.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace mrd {

namespace {

// A reader with a card going in, drawn rather than shipped as an image file.
QPixmap startPicture(QSize size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x1F, 0x3A, 0x68));
    sky.setColorAt(1, QColor(0x6A, 0x9B, 0xD1));
    p.fillRect(picture.rect(), sky);

    const QRectF reader(size.width() * 0.18, size.height() * 0.45, size.width() * 0.64,
                        size.height() * 0.30);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
    p.setBrush(QColor(0x40, 0x44, 0x4C));
    p.drawRoundedRect(reader, 12, 12);
    p.setBrush(QColor(0x10, 0x10, 0x10));
    p.drawRect(QRectF(reader.left() + reader.width() * 0.2, reader.top() + 14,
                      reader.width() * 0.6, 8));
    const QRectF card(reader.left() + reader.width() * 0.25, reader.top() - size.height() * 0.28,
                      reader.width() * 0.5, size.height() * 0.30);
    p.setBrush(QColor(0xF2, 0xC1, 0x4E));
    p.drawRoundedRect(card, 10, 10);
    p.setBrush(QColor(0xC8, 0x9B, 0x2C));
    p.drawRoundedRect(QRectF(card.left() + 18, card.top() + 22, 40, 30), 4, 4);

    QFont title = p.font();
    title.setPointSize(28);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, size.height() * 0.78, size.width(), size.height() * 0.2),
               Qt::AlignCenter, "MERIDAN");
    return picture;
}

}  // namespace

AboutDialog::AboutDialog(std::function<void()> openReader, std::function<void()> openDispenser,
                         QWidget* parent)
    : QDialog(parent), openReader_(std::move(openReader)), openDispenser_(std::move(openDispenser))
{
    setObjectName("AboutDialog");
    setWindowTitle("PROBEX 3.2");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(twips(8625), twips(7155));
    centreOnScreen(*this);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(twipsRect(0, 0, 8640, 6150));
    Image1->setPixmap(startPicture(Image1->size()));

    QFont buttonFont = font();
    buttonFont.setPointSizeF(13.5);
    Command1 = new QPushButton("Reader", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(twipsRect(1440, 6360, 2295, 615));
    Command1->setFont(buttonFont);
    Command2 = new QPushButton("Dispenser", this);
    Command2->setObjectName("Command2");
    Command2->setGeometry(twipsRect(4920, 6360, 2295, 615));
    Command2->setFont(buttonFont);
    connect(Command1, &QPushButton::clicked, this, &AboutDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &AboutDialog::Command2_Click);
}

void AboutDialog::Command1_Click()
{
    if (openReader_)
        openReader_();
    close();
}

void AboutDialog::Command2_Click()
{
    if (openDispenser_)
        openDispenser_();
    close();
}

}  // namespace mrd
