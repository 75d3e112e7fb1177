#pragma once

#include "app/AppContext.h"
#include "core/text_file_form.h"

#include <QObject>
#include <QString>

class QAction;

// "Kódovanie súboru": "UTF-8 (Linux)", "Windows-1250 (CR LF)", "ISO-8859-2
// (Linux)", "IBM 852 (DOS)", "UTF-16 LE" and "UTF-16 BE". The check mark shows
// the form of the current text; a choice changes it for the next save and
// becomes the form of new texts, stored like every other option.
class FileFormMenu : public QObject {
    Q_OBJECT
public:
    explicit FileFormMenu(const AppContext &context);

    // The character set's name as the menu gives it ("ISO-8859-2").
    static QString charsetName(zk::textfile::Encoding encoding);

private:
    struct Choice {
        QAction *action;
        zk::textfile::Form form; // of a new text in this character set
        int stored;              // the option's value
    };
    std::vector<Choice> choices() const;
    void choose(const Choice &choice);
    void showMark();

    AppContext m_ctx;
};
