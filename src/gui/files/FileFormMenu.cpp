#include "files/FileFormMenu.h"

#include "window/MainWindow.h"
#include "settings/SettingsStore.h"
#include "settings/FileKeys.h"
#include "files/FileHistory.h"

#include <QAction>

using zk::textfile::Encoding;
using zk::textfile::Form;
using zk::textfile::LineEnds;

FileFormMenu::FileFormMenu(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    const std::vector<Choice> all = choices();
    for (const Choice &c : all) m_ctx.form.onClick(c.action, [this, c] { choose(c); });
    connect(&m_ctx.files, &FileHistory::formChanged, this, &FileFormMenu::showMark);
    // An unknown stored value is the Linux form.
    const int stored = m_ctx.settings.int16OrDefault(setting::Forma_suboru);
    Form newText = zk::textfile::kLinuxText;
    for (const Choice &c : all)
        if (c.stored == stored) newText = c.form;
    m_ctx.files.setNewTextForm(newText);
    m_ctx.files.setForm(newText);
    showMark();
}

std::vector<FileFormMenu::Choice> FileFormMenu::choices() const {
    const Menus &m = m_ctx.form.menus;
    // The stored values 0 and 1 are those of the first two forms there were.
    return {
        {m.mnuUtf8, zk::textfile::kLinuxText, 0},
        {m.mnuCp1250, zk::textfile::kWindowsText, 1},
        {m.mnuIso88592, Form{Encoding::Iso8859_2, false, LineEnds::Lf, true}, 2},
        {m.mnuIbm852, Form{Encoding::Ibm852, false, LineEnds::Kept, true}, 3},
        {m.mnuUtf16Le, Form{Encoding::Utf16Le, false, LineEnds::Kept, true}, 4},
        {m.mnuUtf16Be, Form{Encoding::Utf16Be, false, LineEnds::Kept, true}, 5},
    };
}

QString FileFormMenu::charsetName(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8: return QStringLiteral("UTF-8");
    case Encoding::Cp1250: return QStringLiteral("Windows-1250");
    case Encoding::Iso8859_2: return QStringLiteral("ISO-8859-2");
    case Encoding::Ibm852: return QStringLiteral("IBM 852");
    case Encoding::Utf16Le: return QStringLiteral("UTF-16 LE");
    case Encoding::Utf16Be: return QStringLiteral("UTF-16 BE");
    }
    return {};
}

void FileFormMenu::choose(const Choice &choice) {
    Form form = m_ctx.files.form();
    // A text already in the chosen character set keeps its line ends and mark.
    if (form.encoding != choice.form.encoding) {
        form.encoding = choice.form.encoding;
        form.byteOrderMark = false;
        form.lineEnds = choice.form.lineEnds;
    }
    m_ctx.files.setForm(form);
    m_ctx.files.setNewTextForm(choice.form);
    m_ctx.settings.save(setting::Forma_suboru, choice.stored);
    showMark();
}

void FileFormMenu::showMark() {
    for (const Choice &c : choices()) c.action->setChecked(m_ctx.files.form().encoding == c.form.encoding);
}
