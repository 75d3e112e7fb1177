// What a screen reader meets: every control it can reach in every window of
// the program has a name, in Slovak.

#include "DialogsFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QProgressBar>

namespace {

// Roles a user acts on or reads a value from; a screen reader announces
// them by name.
bool announcedByName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::StaticText: // only when it is a control of its own, see below
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ProgressBar:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTabList:
    case QAccessible::Link:
    case QAccessible::Graphic:
    case QAccessible::Document:
        return true;
    default: return false;
    }
}

// The controls under `node` that a screen reader reaches (visible ones)
// and that have no name: "window / role / object name" for each.
void unnamed(QAccessibleInterface *node, const QString &where, QStringList &found) {
    if (!node || node->state().invisible) return;
    const QAccessible::Role role = node->role();
    if (announcedByName(role) && node->text(QAccessible::Name).trimmed().isEmpty()) {
        // A text label's name is its text: an empty label says nothing, and
        // is not a control a reader stops at.
        const bool emptyLabel = role == QAccessible::StaticText || role == QAccessible::Graphic;
        if (!emptyLabel) {
            const QObject *object = node->object();
            found << where + QStringLiteral(" / role %1 / ").arg(int(role), 0, 16) +
                         (object ? object->objectName() + QLatin1Char(' ') + QString::fromLatin1(object->metaObject()->className())
                                 : QStringLiteral("?"));
        }
    }
    for (int i = 0; i < node->childCount(); ++i) unnamed(node->child(i), where, found);
}

class AccessibilityTest : public DialogsFixture {
protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        makeForm();
    }
};

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAName) {
    activateForm();
    const Menus &m = form->menus;
    // Every auxiliary window open at once, beside the main window.
    for (QAction *item : {m.mnuAS, m.mnuKody, m.mnuTipy, m.mnuAbout, m.mnuLicencia, m.mnuInfo, m.mnuFind})
        form->click(item);
    QStringList windows;
    QStringList found;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        windows << window->objectName();
        unnamed(QAccessible::queryAccessibleInterface(window), window->objectName(), found);
    }
    windows.sort();
    EXPECT_EQ(windows.join(QLatin1Char(' ')).toStdString(), "ASCII About Form1 Kódy Licencia Nájsť Tipy info");
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();

    // The walk does reach the controls: a text box without its name is found.
    form->textBox->setAccessibleName(QString());
    found.clear();
    unnamed(QAccessible::queryAccessibleInterface(form), form->objectName(), found);
    EXPECT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AccessibilityTest, TheMainControlsAreNamedInSlovak) {
    struct Case {
        QWidget *widget;
        const char *name;
    };
    const Case cases[] = {
        {form->textBox, "Text"},
        {form->progressBar, "Priebeh práce"},
    };
    for (const Case &c : cases) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->text(QAccessible::Name).toStdString(), c.name);
    }
}

} // namespace
