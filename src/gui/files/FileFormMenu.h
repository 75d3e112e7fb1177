#pragma once

#include "app/AppContext.h"

#include <QObject>

// "Kódovanie súboru": "UTF-8 (Linux)" and "Windows-1250 (CR LF)". The check
// mark shows the form of the current text; a choice changes it for the next
// save and becomes the form of new texts, stored like every other option.
class FileFormMenu : public QObject {
    Q_OBJECT
public:
    explicit FileFormMenu(const AppContext &context);

    void mnuUtf8_Click();
    void mnuCp1250_Click();

private:
    void choose(bool utf8);
    void showMark();

    AppContext m_ctx;
};
