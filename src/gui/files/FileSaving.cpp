#include "files/FileSaving.h"

#include "window/MainWindow.h"
#include "files/TextSaver.h"

FileSaving::FileSaving(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuSave, [this] { mnuSave_Click(); });
    m_ctx.form.onClick(m_ctx.form.menus.mnuSaveAs, [this] { mnuSaveAs_Click(); });
}

void FileSaving::mnuSave_Click() { TextSaver(m_ctx).save(); }

void FileSaving::mnuSaveAs_Click() { TextSaver(m_ctx).saveAs(); }
