#pragma once

#include "app/AppContext.h"

#include <QObject>
#include <QString>

#include <string_view>

// Removing the blank lines of the whole text (mnuRiadky) or of the selection
// (mnuRiadky2). Each command first writes the text it works on, followed by
// CR LF, to the scratch file Riadky.kod in the data folder and leaves it
// there; when that write fails the command ends quietly and changes nothing.
// The kept lines come from the core's line rules, the same ones the file's
// line-by-line reading follows.
class BlankLineCommands : public QObject {
    Q_OBJECT
public:
    explicit BlankLineCommands(const AppContext &context);

    void mnuRiadky_Click();
    void mnuRiadky2_Click();

    QString scratchPath() const;

private:
    bool writeScratchFile(std::string_view source) const;

    AppContext m_ctx;
};
