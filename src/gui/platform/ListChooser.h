#pragma once

#include "platform/Platform.h"

#include <QDialog>

class QTreeWidget;

// A small modal list to choose one row from: a line of explanation, the
// rows in columns (the first one chosen already), a button that takes the
// chosen row and "Zrušiť". A double click or Enter takes a row; Escape and
// the close box choose nothing.
class ListChooser : public QDialog {
    Q_OBJECT
public:
    explicit ListChooser(const ListChoiceRequest &request, QWidget *parent = nullptr);

    // The row chosen now, -1 with none.
    int chosenRow() const;
    QTreeWidget *list() const { return m_list; }

private:
    QTreeWidget *m_list;
};
