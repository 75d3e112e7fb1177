/*
 * Shows a request's rows in a tree with column headers and no branches, the first row current, and
 * reports which row is current when the dialog closes. The button, a double click and Enter all
 * end in QDialog::accept; chosenRow then reads the current item's index.
 */
#include "platform/ListChooser.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

ListChooser::ListChooser(const ListChoiceRequest &request, QWidget *parent) : QDialog(parent) {
    setWindowTitle(request.title);
    auto *prompt = new QLabel(request.prompt, this);
    prompt->setWordWrap(true);

    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels(request.headers);
    m_list->header()->setStretchLastSection(true);
    for (const QStringList &row : request.rows) m_list->addTopLevelItem(new QTreeWidgetItem(row));
    // Every column but the last fits its contents; the last stretches over the rest of the width.
    for (int column = 0; column + 1 < request.headers.size(); ++column) m_list->resizeColumnToContents(column);
    if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
    prompt->setBuddy(m_list);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *take = buttons->button(QDialogButtonBox::Ok);
    take->setText(request.acceptText);
    // With no rows there is nothing to take, so the button starts disabled.
    take->setEnabled(m_list->topLevelItemCount() > 0);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušiť"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemActivated, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(560, 260);
    m_list->setFocus();
}

// The top-level index equals the row's place in request.rows, since the items were added in that
// order.
int ListChooser::chosenRow() const {
    QTreeWidgetItem *item = m_list->currentItem();
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}
