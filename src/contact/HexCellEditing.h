#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <vector>

class QLineEdit;

namespace mrd {

class HexKeyFilter;

// The editing set of a ring of one-byte boxes, each meant to hold two upper-case hex digits or
// nothing: keys through HexKeyFilter; the whole text selected on entry; a second character moves
// on to the next box (a longer text keeps its last two); Right and Left pad and move; Enter, on
// release, pads and moves on; Escape, on release, empties the box; leaving pads. The ring closes:
// the last box is followed by the first.
//
// Works on boxes made elsewhere (the IC data grid, the RF key and block boxes); it neither owns
// nor places them.
class HexCellEditing : public QObject {
    Q_OBJECT
public:
    struct Options {
        // MaxLength 2 on every box; without it only the change step keeps two characters.
        bool lengthLimit = true;
        // Whether the change step of box i moves on only when the next box is enabled.
        std::function<bool(std::size_t)> movesOnlyToEnabled;
    };

    HexCellEditing(std::vector<QLineEdit*> ring, Options options, QObject* parent = nullptr);

    // The pad step: one character c becomes "0" and c; nothing and two characters stay.
    static QString padded(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textChanged(std::size_t index);
    void pad(std::size_t index);
    void moveFocus(std::size_t from, int step);
    bool keyPressed(std::size_t index, int key);
    bool keyReleased(std::size_t index, int key);

    std::vector<QPointer<QLineEdit>> ring_;
    QHash<QObject*, std::size_t> indexOf_;
    Options options_;
    HexKeyFilter* keyFilter_;
    bool rewriting_ = false;  // the change step writes back the last two characters
    bool padding_ = false;    // the pad step writes its text
};

}  // namespace mrd
