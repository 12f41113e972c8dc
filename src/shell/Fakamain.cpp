/*
 * Builds the dispenser window with three empty tab pages and an Exit button. Both Exit and closing
 * the window call endProgram when one was given.
 */
#include "shell/Fakamain.h"

#include "shell/Twips.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTabWidget>

namespace mrd {

Fakamain::Fakamain(std::function<void()> endProgram, QWidget* parent)
    : QWidget(parent), endProgram_(std::move(endProgram))
{
    setObjectName("Fakamain");
    useWindowFont(*this);
    setWindowTitle("MRD-XXX DEMO ");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(twips(12240), twips(7965));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    SSTab1->setGeometry(twipsRect(0, 0, 12255, 6975));
    for (const char* page : {"MRD-762", "MRD-781", "Monitor"})
        SSTab1->addTab(new QWidget, page);

    Endprg = new QPushButton("Exit", this);
    Endprg->setObjectName("Endprg");
    Endprg->setGeometry(twipsRect(9720, 7080, 975, 855));
    // Exit does not close the window itself; it only calls the callback.
    connect(Endprg, &QPushButton::clicked, this, [this] {
        if (endProgram_)
            endProgram_();
    });
}

void Fakamain::closeEvent(QCloseEvent* event)
{
    // The close is accepted first; with no callback the window just closes.
    event->accept();
    if (endProgram_)
        endProgram_();
}

}  // namespace mrd
