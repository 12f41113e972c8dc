#pragma once

#include "link/Dialogs.h"

#include <QMessageBox>
#include <QPointer>

class QDialog;
class QWidget;

namespace mrd {

// The dialogs service on Qt widgets. Every box and dialog is modal to `parent` (or to the whole
// application without one) and blocks in its own event loop until the operator closes it.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr);

    void showBox(const Box& box) override;
    // OK is the default button; Escape and the close box answer Cancel.
    bool askOkCancel(const Box& question) override;
    // Qt's own file dialog, not the desktop's, so it behaves the same everywhere.
    std::optional<std::string> askSaveFileName(const SaveFileRequest& request) override;
    int runModal(ModalDialog& dialog) override;

private:
    QWidget* owner() const;
    int execBox(const Box& box, QMessageBox::StandardButtons buttons) const;

    QPointer<QWidget> parent_;
};

// A window's QDialog as the dialogs service runs it. Does not own the dialog; a dialog deleted
// meanwhile runs as rejected at once and has no name.
class QtModalDialog final : public ModalDialog {
public:
    explicit QtModalDialog(QDialog* dialog);

    std::string name() const override;
    int exec() override;
    QDialog* dialog() const;

private:
    QPointer<QDialog> dialog_;
};

}  // namespace mrd
