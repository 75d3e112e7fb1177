#include "coding/TypingPermission.h"

#include "app/Form1.h"
#include "app/TextBox.h"

#include <QAction>

TypingPermission::TypingPermission(Form1 &form) : QObject(&form), m_form(form) {
    form.onClick(form.menus.mnuText, [this] { mnuText_Click(); });
}

void TypingPermission::mnuText_Click() {
    const Menus &m = m_form.menus;
    // The commands that change an encoded text.
    const auto editing = {m.mnuSpat, m.mnuOpen, m.mnuPaste, m.mnuKod, m.mnuDatum, m.mnuCas, m.mnuNekod, m.mnuRiadky};
    if (m.mnuText->isChecked()) {
        m.mnuText->setChecked(false);
        // uzamknute: the encoded text owes a lock, now applied.
        if (m_form.uzamknute) {
            m_form.uzamknute = false;
            m_form.txtNote->setLocked(true);
            m.mnuDelete->setEnabled(false);
        }
        if (m_form.zakodovane == 1)
            for (QAction *item : editing) item->setEnabled(false);
        m_form.saveSetting(QStringLiteral("Nastavenia"), QStringLiteral("Text"), QStringLiteral("0"));
    } else {
        m.mnuText->setChecked(true);
        if (m_form.txtNote->locked()) {
            m_form.uzamknute = true;
            m_form.txtNote->setLocked(false);
        }
        if (m_form.zakodovane == 1)
            for (QAction *item : editing) item->setEnabled(true);
        m_form.saveSetting(QStringLiteral("Nastavenia"), QStringLiteral("Text"), QStringLiteral("1"));
    }
}
