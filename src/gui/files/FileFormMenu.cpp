/*
 * Keeps the two character-set menu items in step with the form of the current text. The
 * constructor restores the new-text form from the stored option and makes it the current form.
 * Each choice changes the current form, the new-text form and the stored option. showMark sets the
 * check marks, and it also runs whenever FileHistory reports a changed form.
 */
#include "files/FileFormMenu.h"

#include "window/MainWindow.h"
#include "settings/SettingsStore.h"
#include "core/text_file_form.h"
#include "files/FileHistory.h"

#include <QAction>

FileFormMenu::FileFormMenu(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    const Menus &m = m_ctx.form.menus;
    m_ctx.form.onClick(m.mnuUtf8, [this] { mnuUtf8_Click(); });
    m_ctx.form.onClick(m.mnuCp1250, [this] { mnuCp1250_Click(); });
    connect(&m_ctx.files, &FileHistory::formChanged, this, &FileFormMenu::showMark);
    // Any stored value but 1 is the Linux form.
    const bool windows = m_ctx.settings.int16OrDefault(setting::Forma_suboru) == 1;
    m_ctx.files.setNewTextForm(windows ? zk::textfile::kWindowsText : zk::textfile::kLinuxText);
    // setForm signals only a real change, so showMark is also called directly.
    m_ctx.files.setForm(m_ctx.files.newTextForm());
    showMark();
}

void FileFormMenu::mnuUtf8_Click() { choose(true); }

void FileFormMenu::mnuCp1250_Click() { choose(false); }

void FileFormMenu::choose(bool utf8) {
    const zk::textfile::Form chosen = utf8 ? zk::textfile::kLinuxText : zk::textfile::kWindowsText;
    zk::textfile::Form form = m_ctx.files.form();
    // A text already in the chosen character set keeps its line ends and mark.
    if (form.encoding != chosen.encoding) {
        form.encoding = chosen.encoding;
        // A different character set drops the byte order mark and takes the chosen set's line
        // ends.
        form.byteOrderMark = false;
        form.lineEnds = chosen.lineEnds;
    }
    m_ctx.files.setForm(form);
    m_ctx.files.setNewTextForm(chosen);
    // 0 and 1 are the values the constructor reads back.
    m_ctx.settings.save(setting::Forma_suboru, utf8 ? 0 : 1);
    showMark();
}

void FileFormMenu::showMark() {
    const bool utf8 = m_ctx.files.form().encoding == zk::textfile::Encoding::Utf8;
    m_ctx.form.menus.mnuUtf8->setChecked(utf8);
    m_ctx.form.menus.mnuCp1250->setChecked(!utf8);
}
